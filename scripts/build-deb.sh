#!/usr/bin/env bash
# Builds the Debian package of the game in build/deb-release:
# build/deb-release/vorteel_<version>_<architecture>.deb, installing to /usr.
# The game is built as Debian builds its packages, with the flags dpkg-buildflags
# gives with all of its hardening on, and stripped; the layout is that of
# desktop/debian-package.cmake.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/deb-release

scripts/install-dependencies.sh deb
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake reads no preprocessor flags of their own: they go with the compiler's.
# The build type None adds nothing of CMake's or the game's own after them, as
# debhelper has it: Debian's flags rule (DEB_BUILD_OPTIONS=noopt included).
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DVORTEEL_TESTS=OFF -DVORTEEL_DEBIAN_PACKAGE=ON \
  -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
rm -f vorteel_*.deb
cpack -G DEB >/dev/null
echo "Wrote $build/$(ls vorteel_*.deb)"
