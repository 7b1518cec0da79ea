# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# The release's checks and its report: every check of a download is named, shows what it
# prints, and ends that download at its first failure; every download that passed gets a
# row in the closing table, and every failure its reason below it, with the last lines
# that its check printed, so that the end of a long log says why. Each download is built
# in a subshell of its own, so both are kept in files: $work/passed holds
# artefact|target|size|checks, a line each, and $work/failed the failures' reasons.

checks=()  # the checks of the download at hand that passed
kLastLines=12  # how many of a failed check's last lines the closing report repeats

# Ends the download at hand with MESSAGE on standard error. Once the release has begun,
# MESSAGE is also kept for the closing report, with the last lines of LOG if it is given:
# fail MESSAGE [LOG]
fail() {
  echo "packaging/release: $1" >&2
  if [ -d "${work:-}" ]; then
    echo "$1" >>"$work/failed"
    [ -z "${2:-}" ] || tail -n "$kLastLines" "$2" | sed 's/^/    /' >>"$work/failed"
  fi
  exit 1
}

# Runs one check of a download, showing what it prints: check DOWNLOAD NAME COMMAND...
# A failure names both and ends the download.
check() {
  local download=$1 name=$2 log="$work/check.log" status=0
  shift 2
  echo "== $download: $name"
  # Through a named pipe, which the check's own redirections replace: the programs that it
  # leaves running, such as a wine server, keep no copy of it, and the tee ends with it.
  rm -f "$work/check.pipe"
  mkfifo "$work/check.pipe"
  tee "$log" <"$work/check.pipe" &
  "$@" >"$work/check.pipe" 2>&1 || status=$?
  wait $!
  [ "$status" -eq 0 ] || fail "$download: the check '$name' failed with status $status" "$log"
  checks+=("$name")
}

# Records FILE, the download at hand, as passed for TARGET and puts it in dist/:
# passed FILE TARGET
passed() {
  local file=$1 target=$2 IFS=,
  cp "$file" "$root/dist/"
  echo "$(basename "$file")|$target|$(stat -c %s "$file")|${checks[*]}" >>"$work/passed"
  checks=()
}

# How many downloads passed.
passed_count() {
  [ -f "$work/passed" ] || { echo 0; return; }
  wc -l <"$work/passed"
}

# The table of the downloads that passed, then the reasons of those that failed.
print_table() {
  local artefact target size done_checks
  printf '\n%-40s %-16s %9s  %-6s %s\n' artefact target bytes result checked
  if [ -f "$work/passed" ]; then
    while IFS='|' read -r artefact target size done_checks; do
      printf '%-40s %-16s %9s  %-6s %s\n' "$artefact" "$target" "$size" passed "${done_checks//,/, }"
    done <"$work/passed"
  fi
  [ ! -f "$work/failed" ] || { echo; cat "$work/failed"; }
}
