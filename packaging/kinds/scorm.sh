# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# The SCORM packages, one a SCORM version: the browser download's page and a manifest in a
# zip that a teacher uploads to a learning platform. Each is checked as a platform reads
# its manifest, and played, unpacked from the zip that ships, by a real SCORM runtime in
# each browser engine.

scorm_packages() { page_packages; printf '%s\n' zip unzip; }

# The SCORM versions, each with a package of its own.
scorm_versions=(1.2 2004)

# The package of SCORM VERSION of the page PAGE, of the release PACKAGE_VERSION, made in
# the empty folder STAGE as every other archive is, the same whoever makes it; prints its
# path: scorm_zip VERSION PAGE PACKAGE_VERSION STAGE
scorm_zip() {
  local version=$1 page=$2 package_version=$3 stage=$4 name
  name="sorvane-$package_version-scorm${version//./}.zip"
  rm -rf "$stage"
  mkdir -p "$stage/files"
  cp "$page" "$stage/files/sorvane.html"
  python3 "$root/packaging/scorm/write_manifest.py" "$version" "$package_version" sorvane.html \
    >"$stage/files/imsmanifest.xml"
  chmod 644 "$stage/files/"*
  touch --date="@$SOURCE_DATE_EPOCH" "$stage/files/"*
  (cd "$stage/files" && printf '%s\n' imsmanifest.xml sorvane.html | TZ=UTC zip -q -X -9 "../$name" -@)
  echo "$stage/$name"
}

# The practice of each package, unpacked in FOLDER/scorm12 and FOLDER/scorm2004, played
# in a host page by the runtime of its version.
played_by_runtime() {
  local folder=$1
  in_each_engine "$folder/screenshots" SORVANE_SCORM_PACKAGES="$folder" \
    -- "$root/web/test/page/scorm.test.mjs"
}

# release_scorm NAME TOOLCHAIN: the packages of the page that the browser download builds.
release_scorm() {
  local name=$1 toolchain=$2 folder="$root/build/release/browser" version each archive at
  local archives=() own_checks=() shared_checks unpacked="$work/scorm"
  build browser "$toolchain" -DSORVANE_BUILD_TESTS=ON
  version="$(cpack_setting "$folder" CPACK_PACKAGE_VERSION)"
  for each in "${scorm_versions[@]}"; do
    archive="$(scorm_zip "$each" "$folder/sorvane.html" "$version" "$work/stage-scorm$each")"
    checks=()
    check "$(basename "$archive")" "manifest" python3 "$root/packaging/scorm/check_manifest.py" \
      "$archive" "$each"
    check "$(basename "$archive")" "named in the README" named_in_readme "$archive"
    own_checks+=("$(IFS=,; echo "${checks[*]}")")
    mkdir -p "$unpacked"
    unzip -q "$archive" -d "$unpacked/scorm${each//./}"
    archives+=("$archive")
  done
  checks=()
  check "SCORM packages" "played by a SCORM runtime" played_by_runtime "$unpacked"
  shared_checks=("${checks[@]}")
  # Each package's row names its own checks and the one that played both.
  for at in "${!archives[@]}"; do
    IFS=, read -ra checks <<<"${own_checks[$at]}"
    checks+=("${shared_checks[@]}")
    passed "${archives[$at]}" "$name"
  done
}
