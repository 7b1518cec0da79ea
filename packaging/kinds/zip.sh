# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# A Windows ZIP: sorvane.exe, its manual as HTML, the README and the sample, extracted and
# run under wine in a prefix of the release's own, with the Windows text mode's
# expectations.

zip_packages() { printf '%s\n' wine mandoc zip unzip binutils; }

# Sets up the release's wine prefix, once, quietly.
wine_prefix() {
  [ -z "${WINEPREFIX:-}" ] || return 0
  export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  wineboot --init >/dev/null 2>&1
  wineserver --wait
}

# release_zip NAME TOOLCHAIN
release_zip() {
  local name=$1 toolchain=$2 folder="$root/build/release/$1" archive top unpacked program
  build "$name" "$toolchain"
  archive="$(package_portable "$folder" zip)"
  top="$(basename "$archive" .zip)"
  check "$top.zip" "contents" holds "$(unzip -Z1 "$archive")" "$top" \
    README.md sorvane.exe sorvane-manual.html tree.txt
  unpacked="$work/$top"
  unzip -q "$archive" -d "$unpacked"
  program="$unpacked/$top/sorvane.exe"
  wine_prefix
  check "$top.zip" "PE headers" pe_facts "$program"
  check "$top.zip" "end-to-end" end_to_end "$program" "$folder" --system Windows
  check "$top.zip" "bundled sample" bundled_sample "$program" "$folder" --system Windows
  check "$top.zip" "named in the README" named_in_readme "$archive"
  passed "$archive" "$name"
}
