# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# An RPM: the same system install as the Debian package, checked by rpmlint, installed
# into a scratch root, and its binary run through the end-to-end cases. It is not signed:
# whoever publishes it signs it with a key that never enters this repository.

rpm_packages() { printf '%s\n' rpm rpmlint devscripts; }

# rpmlint may report no error but the missing signature.
rpmlint_clean() {
  local report
  report="$(rpmlint -c "$root/packaging/rpmlint.toml" "$1" 2>&1)" || true
  echo "$report"
  ! grep -E '^[^ ]+: E: ' <<<"$report" | grep -v ': E: no-signature$' | grep -q .
}

# The RPM holds exactly the binary, the manual page, the documents and the sample, and
# needs the C library in a version that the README states.
rpm_lists() {
  local listing expected glibc
  listing="$(rpm -qlp "$1")"
  echo "$listing"
  expected="$(printf '%s\n' /usr/bin/sorvane /usr/share/doc/sorvane /usr/share/doc/sorvane/README.md \
    /usr/share/doc/sorvane/changelog.gz /usr/share/doc/sorvane/copyright \
    /usr/share/doc/sorvane/examples /usr/share/doc/sorvane/examples/tree.txt \
    /usr/share/man/man1/sorvane.1.gz)"
  [ "$listing" = "$expected" ] || { echo "expected:"; echo "$expected"; return 1; }
  glibc="$(rpm -qp --requires "$1" | sed -n 's/^libc\.so\.6(GLIBC_\([0-9.]*\)).*/\1/p' |
    sort -V | tail -n 1)"
  glibc_stated "$glibc" "$(rpm -qp --queryformat '%{DESCRIPTION}' "$1")"
}

rpm_installs() {
  rpm --root "$2" --initdb
  rpm --root "$2" --install --nodeps --noscripts "$1"
  rpm --root "$2" --query --all
}

# release_rpm NAME TOOLCHAIN
release_rpm() {
  local name=$1 toolchain=$2 folder rpm package installed
  folder="$(system_folder "$toolchain")"
  rpm="$(system_package "$toolchain" RPM)"
  package="$(basename "$rpm")"
  installed="$work/rpm-root-$name"
  check "$package" "rpmlint" rpmlint_clean "$rpm"
  check "$package" "file list" rpm_lists "$rpm"
  check "$package" "installs" rpm_installs "$rpm" "$installed"
  check "$package" "hardening-check" hardened "$installed/usr/bin/sorvane"
  check "$package" "end-to-end" end_to_end "$installed/usr/bin/sorvane" "$folder"
  check "$package" "documented sample" documented_sample "$installed/usr/bin/sorvane" \
    "$installed/usr/share/doc/sorvane/examples/tree.txt" "$folder"
  check "$package" "its own README" readme_written_for "$installed/usr/share/doc/sorvane/README.md" \
    "sudo dnf remove sorvane" "apt " ".deb"
  check "$package" "named in the README" named_in_readme "$rpm"
  passed "$rpm" "$name"
}
