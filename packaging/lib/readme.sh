# shellcheck shell=bash disable=SC2154  # root and work are packaging/release's
# The README that a download ships, read as its user reads it: every command in it is run
# in the folder where the download unpacked, in a home folder of its own that starts
# empty, and each must succeed.

# The commands of the README README that its fenced blocks of the language LANGUAGE
# (sh, bat) hold, a line each, in the README's order, whether its lines end with LF or
# CR LF: readme_commands README LANGUAGE
readme_commands() {
  awk -v fence="\`\`\`$2" '
    { sub(/\r$/, "") }
    $0 == "```" && inside { inside = 0; next }
    $0 == fence { inside = 1; next }
    inside' "$1"
}

# Copies ARCHIVE into the empty home folder HOME and unpacks it there as its user would,
# with UNPACK: unpack_at_home ARCHIVE HOME UNPACK...
unpack_at_home() {
  local archive=$1 home=$2
  shift 2
  rm -rf "$home"
  mkdir -p "$home"
  cp "$archive" "$home/"
  (cd "$home" && "$@" "$(basename "$archive")") >/dev/null
}

# The last line that a run of the README's commands printed is the status 0 that its
# first run shows: last_status_shown OUTPUT
last_status_shown() {
  local last
  last="$(tail -n 1 <<<"$1" | tr -d '\r')"
  [ "$last" = 0 ] || { echo "the README's first run shows the status '$last', not 0"; return 1; }
}

# The README that a package installed, README, is written for that package: it tells how
# to remove it with its own package manager, REMOVE, and names no other's, OTHER...:
# readme_written_for README REMOVE OTHER...
readme_written_for() {
  local readme=$1 remove=$2 other
  shift 2
  grep -nF -- "$remove" "$readme" || { echo "the README does not say '$remove'"; return 1; }
  for other in "$@"; do
    ! grep -nF -- "$other" "$readme" || { echo "the README names '$other'"; return 1; }
  done
}
