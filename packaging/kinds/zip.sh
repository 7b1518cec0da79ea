# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# A Windows ZIP: sorvane.exe, its manual as HTML, the README and the sample, extracted and
# run under wine in a prefix of the release's own, with the Windows text mode's
# expectations.

zip_packages() { printf '%s\n' wine mandoc zip unzip binutils; }

# Sets up the release's wine prefix, once, quietly, and starts its wine server and the
# prefix's services to stay until the download at hand ends, passed or failed. A server
# that stops when its last program does races the next program to start: that program
# may find it going away and fail with "wine client error", the likelier the busier the
# machine, as when another wine runs beside. Both start here with no standard stream of
# the release's, since they hold on to the streams that they are given for as long as
# they run, and a check that reads a program's output to its end would wait for them.
wine_prefix() {
  export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1 || { echo "wineboot --init failed"; return 1; }
    wineserver --wait
  fi
  wineserver --persistent </dev/null >/dev/null 2>&1 ||
    { echo "no wine server of the release's own"; return 1; }
  trap 'wineserver --kill; wineserver --wait' EXIT
  wineboot >/dev/null 2>&1 </dev/null || { echo "the prefix's services did not start"; return 1; }
  echo "WINEPREFIX=$WINEPREFIX, its server and services running"
}

# Every console command of the README that the ZIP ARCHIVE ships, whose folder is TOP,
# run in that folder, in a fresh folder where the ZIP was unzipped, as one batch file in
# wine's cmd; each must succeed, and the first run shows the status 0:
# readme_commands_run_windows ARCHIVE TOP
readme_commands_run_windows() {
  local archive=$1 top=$2 home batch commands output
  home="$work/home-$top" batch="$work/readme-$top.bat"
  unpack_at_home "$archive" "$home" unzip -q || return 1
  commands="$(readme_commands "$home/$top/README.txt" bat)"
  [ -n "$commands" ] || { echo "the README holds no command"; return 1; }
  echo "$commands"
  # "if errorlevel 1" after each command, as wine's cmd runs "COMMAND || exit /b 1" to
  # its exit whatever COMMAND's status.
  { echo "@echo off"; sed 's/$/\nif errorlevel 1 exit \/b 1/' <<<"$commands"; } |
    sed 's/$/\r/' >"$batch"
  output="$(cd "$home/$top" && wine cmd /c "$(winepath -w "$batch")")" ||
    { echo "$output"; return 1; }
  echo "$output"
  last_status_shown "$output"
}

# The text file FILE ends every line with CR LF, as Notepad shows it, and has no other CR.
windows_text() {
  local lines crlf
  lines="$(wc -l <"$1")" crlf="$(grep -c $'\r$' "$1")"
  echo "$lines lines, $crlf of them ending with CR LF"
  [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] && [ "$(tr -cd '\r' <"$1" | wc -c)" -eq "$lines" ]
}

# release_zip NAME TOOLCHAIN
release_zip() {
  local name=$1 toolchain=$2 folder="$root/build/release/$1" archive top unpacked program
  build "$name" "$toolchain"
  archive="$(package_portable "$folder" zip)"
  top="$(basename "$archive" .zip)"
  check "$top.zip" "contents" holds "$(unzip -Z1 "$archive")" "$top" \
    README.txt sorvane.exe sorvane-manual.html tree.txt
  unpacked="$work/$top"
  unzip -q "$archive" -d "$unpacked"
  program="$unpacked/$top/sorvane.exe"
  check "$top.zip" "wine prefix" wine_prefix
  check "$top.zip" "PE headers" pe_facts "$program"
  check "$top.zip" "end-to-end" end_to_end "$program" "$folder" --system Windows
  check "$top.zip" "bundled sample" bundled_sample "$program" "$folder" --system Windows
  check "$top.zip" "README as Windows text" windows_text "$unpacked/$top/README.txt"
  check "$top.zip" "README's commands" readme_commands_run_windows "$archive" "$top"
  check "$top.zip" "named in the README" named_in_readme "$archive"
  passed "$archive" "$name"
}
