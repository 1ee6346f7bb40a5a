# Builds for an ARM Linux handheld with Debian's cross compiler, against the
# target's libraries unpacked into a private sysroot (scripts/cross-test.sh makes
# it), and runs the target's programs under qemu-user.
# Set VORTEEL_CROSS_ARCH (arm64, armhf or armel) and VORTEEL_SYSROOT.
set(CMAKE_SYSTEM_NAME Linux)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORTEEL_CROSS_ARCH VORTEEL_SYSROOT)

if(VORTEEL_CROSS_ARCH STREQUAL "arm64")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(VORTEEL_CROSS_TRIPLE aarch64-linux-gnu)
  set(VORTEEL_QEMU qemu-aarch64-static)
elseif(VORTEEL_CROSS_ARCH STREQUAL "armhf")
  set(CMAKE_SYSTEM_PROCESSOR arm)
  set(VORTEEL_CROSS_TRIPLE arm-linux-gnueabihf)
  set(VORTEEL_QEMU qemu-arm-static)
elseif(VORTEEL_CROSS_ARCH STREQUAL "armel")
  set(CMAKE_SYSTEM_PROCESSOR arm)
  set(VORTEEL_CROSS_TRIPLE arm-linux-gnueabi)
  set(VORTEEL_QEMU qemu-arm-static)
else()
  message(FATAL_ERROR "VORTEEL_CROSS_ARCH must be arm64, armhf or armel, not '${VORTEEL_CROSS_ARCH}'")
endif()

set(CMAKE_CXX_COMPILER ${VORTEEL_CROSS_TRIPLE}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VORTEEL_QEMU} -L ${VORTEEL_SYSROOT})

# Headers and libraries come from the sysroot; the C library and the C++ library
# from the cross compiler's own directories.
set(CMAKE_FIND_ROOT_PATH ${VORTEEL_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${VORTEEL_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${VORTEEL_SYSROOT}/usr/lib/${VORTEEL_CROSS_TRIPLE}/pkgconfig:${VORTEEL_SYSROOT}/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The libraries' own dependencies are found in the sysroot at link time (the sound
# server's client keeps its private library in a folder of its own).
set(VORTEEL_SYSROOT_LIBS
    ${VORTEEL_SYSROOT}/usr/lib/${VORTEEL_CROSS_TRIPLE} ${VORTEEL_SYSROOT}/lib/${VORTEEL_CROSS_TRIPLE}
    ${VORTEEL_SYSROOT}/usr/lib/${VORTEEL_CROSS_TRIPLE}/pulseaudio)
string(REPLACE ";" ":" VORTEEL_SYSROOT_LIBS "${VORTEEL_SYSROOT_LIBS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${VORTEEL_SYSROOT_LIBS}")
