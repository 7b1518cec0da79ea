# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# A Debian package: the hardened, dynamically linked system install, extracted, checked by
# lintian and hardening-check, and its binary run through the end-to-end cases, under
# qemu-user with the target's C library for a foreign architecture.

deb_packages() { printf '%s\n' dpkg-dev lintian devscripts man-db; }

# What the package DEB, extracted in EXTRACTED, holds, and that it depends on the C
# library alone, in a version that the README states.
debian_contents() {
  local deb=$1 extracted=$2 depends file header
  dpkg-deb --info "$deb"
  dpkg-deb --contents "$deb"
  depends="$(dpkg-deb --field "$deb" Depends)"
  [[ "$depends" =~ ^libc6\ \(\>=\ ([0-9.]+)\)$ ]] || { echo "Depends is '$depends'"; return 1; }
  glibc_stated "${BASH_REMATCH[1]}" "$(dpkg-deb --field "$deb" Description)" || return 1
  for file in usr/bin/sorvane usr/share/man/man1/sorvane.1.gz usr/share/doc/sorvane/README.md \
              usr/share/doc/sorvane/copyright usr/share/doc/sorvane/changelog.gz \
              usr/share/doc/sorvane/examples/tree.txt; do
    [ -f "$extracted/$file" ] || { echo "no $file"; return 1; }
  done
  for file in usr/share/man/man1/sorvane.1.gz usr/share/doc/sorvane/changelog.gz; do
    # gzip -9n: best compression, no file name and no time stamp in the header
    header="$(od -A n -t x1 -N 10 "$extracted/$file" | tr -d ' \n')"
    if [ "${header:6:10}" != "0000000000" ] || [ "${header:16:2}" != "02" ]; then
      echo "$file is not compressed with gzip -9n"
      return 1
    fi
  done
}

# lintian with every tag shown, which must show none but one. hardening-no-fortify-functions
# counts only lintian's own list of fortifiable functions, of which the program calls fgets
# alone, into a buffer whose size only its caller knows; hardening-check, above, finds the
# fortified calls that the binary makes, which lintian's list leaves out (__memcpy_chk).
lintian_clean() {
  local report
  report="$(lintian -I --pedantic --suppress-tags hardening-no-fortify-functions "$1" 2>&1 |
            grep -v 'running with root privileges')" || true
  echo "${report:-lintian -I --pedantic: no tag}"
  [ -z "$report" ]
}

manual_renders() {
  MANWIDTH=80 man -l "$1" >"$work/page.txt"
  head -n 6 "$work/page.txt"
  grep -q "EXIT STATUS" "$work/page.txt"
}

# release_deb NAME TOOLCHAIN
release_deb() {
  local name=$1 toolchain=$2 folder deb package extracted
  folder="$(system_folder "$toolchain")"
  deb="$(system_package "$toolchain" DEB)"
  package="$(basename "$deb")"
  extracted="$work/${package%.deb}"
  dpkg -x "$deb" "$extracted"
  check "$package" "contents" debian_contents "$deb" "$extracted"
  check "$package" "hardening-check" hardened "$extracted/usr/bin/sorvane"
  check "$package" "dynamic ELF" elf_facts "$extracted/usr/bin/sorvane" dynamic
  check "$package" "lintian" lintian_clean "$deb"
  check "$package" "manual page" manual_renders "$extracted/usr/share/man/man1/sorvane.1.gz"
  check "$package" "end-to-end" end_to_end "$extracted/usr/bin/sorvane" "$folder"
  check "$package" "documented sample" documented_sample "$extracted/usr/bin/sorvane" \
    "$extracted/usr/share/doc/sorvane/examples/tree.txt" "$folder"
  check "$package" "its own README" readme_written_for "$extracted/usr/share/doc/sorvane/README.md" \
    "sudo apt remove sorvane" "dnf" "zypper" ".rpm"
  check "$package" "named in the README" named_in_readme "$deb"
  passed "$deb" "$name"
}
