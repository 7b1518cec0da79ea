# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# A static Linux tarball: sorvane linked statically, with its manual page, the README and
# the sample, unpacked and run under the bare qemu-user emulator of its target, with no
# library path, to show that it needs nothing from the machine.

tarball_packages() { printf '%s\n' qemu-user file binutils; }

# The README's commands that install the tarball for one account, which name the download
# NAME. Prints nothing where they name another.
readme_install_commands() {
  local block
  block="$(sed -n '/^tar -xzf sorvane-.*\.tar\.gz$/,/^```$/p' "$root/README.md" | sed '$d')"
  if grep -qF -- "-$1.tar.gz" <<<"$block"; then echo "$block"; fi
}

# The README's install commands, run as a new user runs them on ARCHIVE, whose folder is
# TOP: in an empty home folder, with nothing on PATH but the system's. Afterwards sorvane
# is found once ~/.local/bin is on PATH, man finds its page, and it runs the sample:
# readme_install ARCHIVE TOP NAME BUILD
readme_install() {
  local archive=$1 top=$2 name=$3 folder=$4 home="$work/home" commands path found
  commands="$(readme_install_commands "$name" | sed "s/sorvane-[^ /]*-$name/$top/g")"
  echo "$commands"
  mkdir -p "$home"
  cp "$archive" "$home/"
  (cd "$home" && env -i HOME="$home" PATH=/usr/bin:/bin bash -euc "$commands") || return 1
  path="$home/.local/bin:/usr/bin:/bin"
  found="$(env -i HOME="$home" PATH="$path" bash -c 'command -v sorvane')"
  [ "$found" = "$home/.local/bin/sorvane" ] || { echo "sorvane on PATH is '$found'"; return 1; }
  found="$(env -i HOME="$home" PATH="$path" man -w sorvane)"
  [ "$found" = "$home/.local/share/man/man1/sorvane.1" ] || { echo "man finds '$found'"; return 1; }
  echo "on PATH: ~/.local/bin/sorvane; man sorvane: ~/.local/share/man/man1/sorvane.1"
  documented_sample "$home/.local/bin/sorvane" "$home/$top/tree.txt" "$folder"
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
  if [ -n "$(readme_install_commands "$name")" ]; then
    check "$top.tar.gz" "README install" readme_install "$archive" "$top" "$name" "$folder"
  fi
  check "$top.tar.gz" "named in the README" named_in_readme "$archive"
  passed "$archive" "$name"
}
