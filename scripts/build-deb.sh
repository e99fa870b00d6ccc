#!/usr/bin/env bash
# Builds the Debian package: a build in Debian's layout (/usr, the program in /usr/games) with
# Debian's build flags, packed by CPack into OUT_DIR/tessal_VERSION_ARCH.deb, whose path it prints.
#   scripts/build-deb.sh BUILD_DIR OUT_DIR     (TESSAL_WERROR=ON makes warnings errors)
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_DIR OUT_DIR" >&2
  exit 2
fi
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$1"
mkdir -p "$2"
out_dir="$(cd "$2" && pwd)"

# Debian's hardened compiler and linker flags, as a package build gets them from dpkg-buildflags.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DTESSAL_TESTS=OFF -DTESSAL_BENCH=OFF -DTESSAL_WERROR="${TESSAL_WERROR:-OFF}" >/dev/null
cmake --build "$build_dir"
(cd "$build_dir" && cpack -G DEB -D CPACK_OUTPUT_FILE_PREFIX="$out_dir" >/dev/null)

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
deb="$out_dir/tessal_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "$0: CPack wrote no $deb" >&2; exit 1; }
echo "$deb"
