# Cross-compiling for the GP2X: ARM920T (ARMv4T, no FPU), a fully static
# program over newlib and the console's system-call layer (gp2x/runtime).
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=gp2x/toolchain.cmake [-DGP2X_PREFIX=...]
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
set(CMAKE_ASM_COMPILER arm-none-eabi-gcc)

# These also pick newlib's default multilib, the one built for plain ARMv4T.
set(GP2X_MACHINE_FLAGS "-march=armv4t -marm -mfloat-abi=soft")
set(CMAKE_C_FLAGS_INIT "${GP2X_MACHINE_FLAGS}")
# g++ on glibc always defines _GNU_SOURCE; without it newlib hides POSIX from
# strict C++ (-std=c++20).
set(CMAKE_CXX_FLAGS_INIT "${GP2X_MACHINE_FLAGS} -D_GNU_SOURCE")
set(CMAKE_ASM_FLAGS_INIT "${GP2X_MACHINE_FLAGS}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${GP2X_MACHINE_FLAGS} -static")

# A program links only with the layer's start code (gp2x_runtime), which a
# compiler check does not have.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Where the media libraries built for the console are installed.
if(NOT DEFINED GP2X_PREFIX AND DEFINED ENV{GP2X_PREFIX})
  set(GP2X_PREFIX "$ENV{GP2X_PREFIX}")
endif()
set(GP2X_PREFIX "${GP2X_PREFIX}" CACHE PATH "Install prefix of the libraries built for the GP2X")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GP2X_PREFIX)

# Libraries and packages are looked for only there and in the toolchain's own
# tree, never among the host's.
set(CMAKE_FIND_ROOT_PATH /usr/lib/arm-none-eabi)
if(GP2X_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${GP2X_PREFIX}")
endif()
# pkg-config knows only the console's libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${GP2X_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A program built against the installed libraries stands on the console's
# runtime: its headers before newlib's, its start code instead of newlib's crt0,
# and all of it linked, as newlib's archive calls back into it.
if(GP2X_PREFIX AND EXISTS "${GP2X_PREFIX}/lib/libgp2x_runtime.a")
  string(APPEND CMAKE_C_FLAGS_INIT " -isystem ${GP2X_PREFIX}/include/gp2x-runtime")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -isystem ${GP2X_PREFIX}/include/gp2x-runtime")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -nostartfiles -Wl,-z,noexecstack")
  set(CMAKE_CXX_STANDARD_LIBRARIES
    "-Wl,--whole-archive ${GP2X_PREFIX}/lib/libgp2x_runtime.a -Wl,--no-whole-archive")
  set(VORTEEL_LINK_DEPENDS "${GP2X_PREFIX}/lib/libgp2x_runtime.a")
endif()
