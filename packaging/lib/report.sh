# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# The release's checks and its report: every check of a download is named, shows what it
# prints, and ends that download at its first failure; every download that passed gets a
# row in the closing table. Each download is built in a subshell of its own, so the rows
# are kept in a file, $work/passed: artefact|target|size|checks, a line each.

checks=()  # the checks of the download at hand that passed

# Ends the download at hand with MESSAGE on standard error: fail MESSAGE...
fail() {
  echo "packaging/release: $*" >&2
  exit 1
}

# Runs one check of a download, showing what it prints: check DOWNLOAD NAME COMMAND...
# A failure names both and ends the download.
check() {
  local download=$1 name=$2
  shift 2
  echo "== $download: $name"
  "$@" || fail "$download: the check '$name' failed"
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

print_table() {
  local artefact target size done_checks
  printf '\n%-40s %-16s %9s  %-6s %s\n' artefact target bytes result checked
  [ -f "$work/passed" ] || return 0
  while IFS='|' read -r artefact target size done_checks; do
    printf '%-40s %-16s %9s  %-6s %s\n' "$artefact" "$target" "$size" passed "${done_checks//,/, }"
  done <"$work/passed"
}
