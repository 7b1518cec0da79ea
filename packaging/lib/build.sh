# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# Building a download: a release build of the project for one toolchain, packed by CPack
# or, for the archives, by the release itself, so that its bytes depend on nothing but
# the commit; and running the end-to-end cases on what was built.

# The CMake option that selects TOOLCHAIN, a file of cmake/toolchains/, none for "-".
toolchain_option() {
  [ "$1" = "-" ] || echo "--toolchain=$root/cmake/toolchains/$1.cmake"
}

# Configures and builds one release in build/release/NAME, with the toolchain TOOLCHAIN:
# build NAME TOOLCHAIN [CMAKE OPTION...]
build() {
  local name=$1 toolchain=$2 folder="$root/build/release/$1" options=()
  shift 2
  mapfile -t options < <(toolchain_option "$toolchain")
  echo "== building $name"
  cmake -S "$root" -B "$folder" -DCMAKE_BUILD_TYPE=Release \
    -DSORVANE_VERSION_SUFFIX="$suffix" "${options[@]}" "$@" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "the configuration of $name failed" "$work/build.log"; }
  cmake --build "$folder" --parallel >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; fail "the build of $name failed" "$work/build.log"; }
}

# A setting that CMake wrote for CPack in a build folder: cpack_setting FOLDER NAME
cpack_setting() {
  sed -n "s/^set($2 \"\(.*\)\")\$/\1/p" "$1/CPackConfig.cmake"
}

# The system package of a build that CPack's GENERATOR (DEB or RPM) makes, in the
# build's packages/GENERATOR/ folder; prints its path: package_system FOLDER GENERATOR
package_system() {
  local folder=$1 generator=$2 packages="$1/packages/$2" made
  rm -rf "$packages"
  (cd "$folder" && cpack -G "$generator" -B "$packages" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack -G $generator in $folder failed" "$work/cpack.log"; }
  made=("$packages"/*."${generator,,}")
  echo "${made[0]}"
}

# The portable install of a build, as an archive in its packages/ folder of the name that
# the build gives it, with the extension EXTENSION (tar.gz or zip); prints the archive's
# path. The archive holds one folder of that name, its files in the order of their names,
# owned by root, all of the last commit's time, with no other attribute, and is the same
# whoever makes it wherever. A Windows build is stripped as it links, since strip would
# give it a time stamp: package_portable FOLDER EXTENSION
package_portable() {
  local folder=$1 extension=$2 name stage strip=(--strip)
  name="$(cpack_setting "$folder" CPACK_PACKAGE_FILE_NAME)"
  stage="$folder/packages"
  [ "$extension" != zip ] || strip=()
  rm -rf "$stage"
  cmake --install "$folder" --prefix "$stage/$name" "${strip[@]}" >"$work/install.log" ||
    { cat "$work/install.log"; fail "the install of $folder failed" "$work/install.log"; }
  chmod -R u=rwX,go=rX "$stage/$name"
  find "$stage/$name" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
  if [ "$extension" = zip ]; then
    (cd "$stage" && find "$name" -type f | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$name.zip" -@)
  else
    tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu \
      --mtime="@$SOURCE_DATE_EPOCH" -C "$stage" -cf - "$name" | gzip -9n >"$stage/$name.tar.gz"
  fi
  echo "$stage/$name.$extension"
}

# An archive's LISTING holds one folder TOP, and in it exactly FILE...:
# holds LISTING TOP FILE...
holds() {
  local listing=$1 top=$2
  shift 2
  diff <(grep -v '/$' <<<"$listing" | sort) <(printf "$top/%s\n" "$@" | sort)
}

# The whole table of end-to-end cases on PROGRAM, run under the emulator of the build in
# FOLDER: end_to_end PROGRAM FOLDER [CLI OPTION...]
end_to_end() {
  local program=$1 folder=$2
  shift 2
  python3 "$root/tests/cli/cli_test.py" --program "$program" \
    --wrapper "$(cat "$folder/emulator.txt")" "$@"
}

# The sample case in the folder where an archive unpacked, on its bundled tree.txt:
# bundled_sample PROGRAM FOLDER [CLI OPTION...]
bundled_sample() {
  local program=$1 folder=$2
  shift 2
  end_to_end "$program" "$folder" --case sample --folder "$(dirname "$program")" "$@"
}

# The sample case on the sample that a package installs among its documents, copied to a
# folder of the user's own as the README says: documented_sample PROGRAM SAMPLE FOLDER
documented_sample() {
  local program=$1 sample=$2 folder=$3 own
  own="$(mktemp -d "$work/own-XXXXXX")"
  cp "$sample" "$own/tree.txt"
  end_to_end "$program" "$folder" --case sample --folder "$own"
}

# The README names the download FILE as a user gets it from a release of a commit.
named_in_readme() {
  local name
  name="$(basename "$1")"
  name="${name/-dirty/}" name="${name/\~dirty/}"
  grep -nF -- "$name" "$root/README.md" | head -n 3 | grep . ||
    { echo "README.md does not name $name"; return 1; }
}

# The folder of the hardened, dynamically linked system build of TOOLCHAIN, from which the
# Debian package and the RPM of its architecture are both made.
system_folder() {
  echo "$root/build/release/system-${1/#-/host}"
}

# Builds the system build of TOOLCHAIN, or brings it up to date, and has CPack's
# GENERATOR (DEB or RPM) make its package; prints the package's path:
# system_package TOOLCHAIN GENERATOR
system_package() {
  local folder
  folder="$(system_folder "$1")"
  build "$(basename "$folder")" "$1" >&2
  package_system "$folder" "$2"
}

# The README and a package's DESCRIPTION say that it needs the GNU C library VERSION or
# newer: glibc_stated VERSION DESCRIPTION
glibc_stated() {
  echo "needs glibc $1 or newer"
  grep -qF "glibc $1 or newer" "$root/README.md" ||
    { echo "README.md does not say 'glibc $1 or newer'"; return 1; }
  grep -qF "glibc $1 or newer" <<<"$2" ||
    { echo "the package's description does not say 'glibc $1 or newer'"; return 1; }
}
