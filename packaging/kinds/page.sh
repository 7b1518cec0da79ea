# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# The browser page: the program compiled to WebAssembly with the page's markup, script and
# style in one file, copied out of its build and tested as a downloaded file is opened.

# poppler-utils' pdftotext reads back a worksheet that the tests print to PDF.
page_packages() { printf '%s\n' nodejs chromium firefox-esr webkit2gtk-driver xvfb xauth poppler-utils; }

# The page's size, and that it names nothing outside itself to load.
self_contained() {
  echo "$(stat -c %s "$1") bytes"
  ! grep -Eio '(src|href)="[a-z]+:[^"]*"' "$1" | grep -v '="data:' || return 1
  grep -q "default-src 'none'" "$1" || { echo "no content security policy"; return 1; }
  echo "no source or link outside the file; a content security policy that loads none"
}

# Runs the browser tests TEST... with SETTING... in their environment, in each engine that
# the tests' engines.mjs lists, its screenshots in SHOTS/ENGINE; an engine with no
# headless mode gets a display of its own, where the test files take turns, as a display
# without a window manager gives the keyboard to one window: in_each_engine SHOTS
# SETTING... -- TEST...
in_each_engine() {
  local shots=$1 settings=() engine needs display
  shift
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  while read -r engine needs; do
    display=()
    [ "$needs" != display ] || display=(xvfb-run -a)
    echo "-- $engine"
    env SORVANE_ENGINE="$engine" SORVANE_SCREENSHOTS="$shots/$engine" "${settings[@]}" \
      "${display[@]}" node --test ${display:+--test-concurrency=1} "$@" </dev/null || return 1
  done < <(node "$root/web/test/page/engines.mjs")
}

# The browser tests on the page PAGE as a user opens it, with the node build and the least
# page in FOLDER.
browser_tests() {
  local page=$1 folder=$2
  in_each_engine "$folder/screenshots" SORVANE_PAGE="$page" \
    SORVANE_MINIMAL_PAGE="$folder/minimal.html" SORVANE_CONSOLE="$folder/sorvane.js" \
    -- "$root/web/test/page/"
}

# release_page NAME TOOLCHAIN
release_page() {
  local name=$1 toolchain=$2 folder="$root/build/release/$1" version file page
  build "$name" "$toolchain" -DSORVANE_BUILD_TESTS=ON
  version="$(cpack_setting "$folder" CPACK_PACKAGE_VERSION)"
  file="sorvane-$version.html"
  page="$work/page/$file"
  mkdir -p "$(dirname "$page")"
  cp "$folder/sorvane.html" "$page"
  check "$file" "self-contained" self_contained "$page"
  check "$file" "browser tests" browser_tests "$page" "$folder"
  check "$file" "named in the README" named_in_readme "$page"
  passed "$page" "$name"
}
