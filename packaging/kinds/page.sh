# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# The browser page: the program compiled to WebAssembly with the page's markup, script and
# style in one file, copied out of its build and tested as a downloaded file is opened.

page_packages() { printf '%s\n' nodejs chromium; }

# The page's size, and that it names nothing outside itself to load.
self_contained() {
  echo "$(stat -c %s "$1") bytes"
  ! grep -Eio '(src|href)="[a-z]+:[^"]*"' "$1" | grep -v '="data:' || return 1
  grep -q "default-src 'none'" "$1" || { echo "no content security policy"; return 1; }
  echo "no source or link outside the file; a content security policy that loads none"
}

# The browser tests on the page PAGE as a user opens it, with the node build in FOLDER.
browser_tests() {
  SORVANE_PAGE="$1" SORVANE_CONSOLE="$2/sorvane.js" SORVANE_SCREENSHOTS="$2/screenshots" \
    node --test "$root/web/test/"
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
