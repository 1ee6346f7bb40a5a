# Building the game for the web: emscripten's own toolchain, with the media
# libraries built for the web (scripts/build-web.sh) as the only ones found.
# Use: cmake -DCMAKE_TOOLCHAIN_FILE=web/toolchain.cmake -DWEB_PREFIX=... -DVORTEEL_WEB=ON

# Debian's emscripten keeps its toolchain file in its own tree, which em-config names.
if(NOT DEFINED WEB_EMSCRIPTEN_ROOT)
  execute_process(COMMAND em-config EMSCRIPTEN_ROOT OUTPUT_VARIABLE WEB_EMSCRIPTEN_ROOT
    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
include("${WEB_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# Where the media libraries built for the web are installed.
set(WEB_PREFIX "" CACHE PATH "Install prefix of the libraries built for the web")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES WEB_PREFIX WEB_EMSCRIPTEN_ROOT)
list(APPEND CMAKE_FIND_ROOT_PATH "${WEB_PREFIX}")

# pkg-config knows only the web's libraries: the host's headers are for another machine.
set(ENV{PKG_CONFIG_LIBDIR} "${WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# emcc optimizes the module and its JavaScript when it links, so a release build
# names its level there as well as when compiling: -O2 for both.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a release build")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-O2" CACHE STRING "Link flags of a release build")
