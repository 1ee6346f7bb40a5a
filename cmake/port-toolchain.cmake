# Builds the handheld port (scripts/build-port.sh): as the cross check does, but
# with Debian 11's own cross compiler and libraries, all unpacked into one root
# (VORTEEL_SYSROOT), so the game needs no C library newer than Debian 11's.
include(${CMAKE_CURRENT_LIST_DIR}/cross-toolchain.cmake)

set(CMAKE_CXX_COMPILER ${VORTEEL_SYSROOT}/usr/bin/${VORTEEL_CROSS_TRIPLE}-g++-10)
set(CMAKE_SYSROOT ${VORTEEL_SYSROOT})
# A handheld has no C++ runtime of its own. sdl12-compat takes dlopen from
# libdl.so.2 on older C libraries, so the game brings that in.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT
       " -static-libstdc++ -static-libgcc -Wl,--push-state,--no-as-needed -ldl -Wl,--pop-state")
