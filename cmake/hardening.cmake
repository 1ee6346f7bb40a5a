# Every build a player runs is hardened as Debian hardens its packages: the
# stack protector, the C library's checked variants of the string and I/O calls,
# a position-independent executable, and relocations made read-only and bound
# before the game starts. scripts/check-hardening.sh reads the result back from
# the binary. The game's own targets ask for it; the sanitizer and fuzz builds
# bring their own instrumentation and are left as they are, and the checked
# calls need the optimizer, so a build without it goes without them.
#
# The web's build is left as it is too: a WebAssembly module keeps its return
# addresses out of the memory the program writes and is placed whole by the
# browser, and emscripten's C library has no guard for the stack protector and
# no checked calls.

if(VORTEEL_SANITIZE OR VORTEEL_FUZZ OR CMAKE_SYSTEM_NAME STREQUAL "Emscripten")
  function(vorteel_harden target)
  endfunction()
  return()
endif()

# A program for a C library without a system (the console's, fully static) has
# no loader to place it or to bind its relocations: it keeps the rest.
if(CMAKE_SYSTEM_NAME STREQUAL "Generic")
  set(VORTEEL_LOADED OFF)
else()
  set(VORTEEL_LOADED ON)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
endif()

function(vorteel_harden target)
  target_compile_options(${target} PRIVATE -fstack-protector-strong
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  if(VORTEEL_LOADED)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
  endif()
endfunction()
