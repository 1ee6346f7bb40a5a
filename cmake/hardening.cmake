# Every build a player runs is hardened as Debian hardens its packages: the
# stack protector, the C library's checked variants of the string and I/O calls,
# a position-independent executable, and relocations made read-only and bound
# before the game starts. scripts/check-hardening.sh reads the result back from
# the binary. The game's own targets ask for it; the sanitizer and fuzz builds
# bring their own instrumentation and are left as they are, and the checked
# calls need the optimizer, so a build without it goes without them.
include(CheckPIESupported)

if(VORTEEL_SANITIZE OR VORTEEL_FUZZ)
  function(vorteel_harden target)
  endfunction()
  return()
endif()

check_pie_supported(LANGUAGES CXX)

function(vorteel_harden target)
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_compile_options(${target} PRIVATE -fstack-protector-strong
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  target_link_options(${target} PRIVATE -Wl,-z,relro -Wl,-z,now)
endfunction()
