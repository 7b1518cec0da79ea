# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# A static Linux tarball: sorvane linked statically, with its manual page, the README and
# the sample, unpacked and run under the bare qemu-user emulator of its target, with no
# library path, to show that it needs nothing from the machine.

tarball_packages() { printf '%s\n' qemu-user file binutils man-db; }

# What a shell that ran the README's commands finds: sorvane on PATH where the README
# installed it, and its manual page beside it. Written to standard error, after what the
# commands printed.
where_installed() {
  cat <<'EOF'
found="$(command -v sorvane)" || { echo "no sorvane on PATH" >&2; exit 1; }
page="$(man -w sorvane)" || { echo "man finds no page sorvane" >&2; exit 1; }
echo "on PATH: $found; man sorvane: $page" >&2
[ "$found" = "$HOME/.local/bin/sorvane" ] || { echo "sorvane on PATH is not the README's" >&2; exit 1; }
[ "$page" = "$HOME/.local/share/man/man1/sorvane.1" ] || { echo "man finds another page" >&2; exit 1; }
EOF
}

# Every shell command of the README that the tarball ARCHIVE ships, whose folder is TOP,
# run in that folder as a new user runs them: one after another in a login shell, in an
# empty home folder where the tarball was unpacked, the program started through its
# build's emulator where it is foreign. The first run shows the status 0, and then the
# shell finds sorvane and its manual where the README put them:
# readme_commands_run ARCHIVE TOP FOLDER
readme_commands_run() {
  local archive=$1 top=$2 folder=$3 home emulator commands output
  home="$work/home-$top"
  unpack_at_home "$archive" "$home" tar -xzf || return 1
  emulator="$(cat "$folder/emulator.txt")"
  commands="$(readme_commands "$home/$top/README.md" sh)"
  [ -n "$commands" ] || { echo "the README holds no command"; return 1; }
  echo "$commands"
  # shellcheck disable=SC2001  # at the start of any line, which ${commands//...} cannot say
  [ -z "$emulator" ] || commands="$(sed "s|^\\./sorvane\\b|$emulator ./sorvane|" <<<"$commands")"
  output="$(cd "$home/$top" &&
    env -i HOME="$home" TERM=dumb bash --login -euc "$commands"$'\n'"$(where_installed)")" ||
    { echo "$output"; return 1; }
  echo "$output"
  last_status_shown "$output"
}

# The end-to-end cases on PROGRAM under its build's emulator on that emulator's newest
# core, for a build whose emulator names the oldest core that the download is for:
# end_to_end_newest_core PROGRAM FOLDER
end_to_end_newest_core() {
  local program=$1 folder=$2 emulator
  emulator="$(sed 's/ -cpu [^ ]*//' "$folder/emulator.txt")"
  echo "under $emulator"
  python3 "$root/tests/cli/cli_test.py" --program "$program" --wrapper "$emulator"
}

# release_tarball NAME TOOLCHAIN
release_tarball() {
  local name=$1 toolchain=$2 folder="$root/build/release/$1" archive top unpacked program
  build "$name" "$toolchain" -DSORVANE_PORTABLE=ON
  archive="$(package_portable "$folder" tar.gz)"
  top="$(basename "$archive" .tar.gz)"
  check "$top.tar.gz" "contents" holds "$(tar -tzf "$archive")" "$top" \
    README.md sorvane sorvane.1 tree.txt
  unpacked="$work/$top"
  mkdir -p "$unpacked"
  tar -xzf "$archive" -C "$unpacked"
  program="$unpacked/$top/sorvane"
  check "$top.tar.gz" "static ELF" elf_facts "$program" static
  check "$top.tar.gz" "minimum kernel" kernel_stated "$program" "$name" \
    "$root/README.md" "$root/docs/PLATFORMS.md"
  check "$top.tar.gz" "hardened objects" protected_objects "$folder"
  check "$top.tar.gz" "end-to-end" end_to_end "$program" "$folder"
  if grep -q -- " -cpu " "$folder/emulator.txt"; then
    check "$top.tar.gz" "end-to-end on the newest core" end_to_end_newest_core "$program" "$folder"
  fi
  check "$top.tar.gz" "bundled sample" bundled_sample "$program" "$folder"
  check "$top.tar.gz" "README's commands" readme_commands_run "$archive" "$top" "$folder"
  check "$top.tar.gz" "named in the README" named_in_readme "$archive"
  passed "$archive" "$name"
}
