# The game for the web: vorteel.js starts vorteel.wasm once the page's copy of
# vorteel.data, the pictures, sounds, music and font, is in emscripten's file
# system, in the folder web/pre.js makes the working one.

# pkg-config names the libraries -lSDL and the like, which emcc takes for its own
# JavaScript imitation of SDL: the archives built for the web are linked by
# path instead, each before those it calls.
set(VORTEEL_WEB_ARCHIVES SDL_ttf SDL_mixer SDL_image SDL freetype vorbis ogg png z)
list(TRANSFORM VORTEEL_WEB_ARCHIVES REPLACE "^(.+)$" "${WEB_PREFIX}/lib/lib\\1.a")
set_property(TARGET PkgConfig::SDL PROPERTY INTERFACE_LINK_LIBRARIES ${VORTEEL_WEB_ARCHIVES})

# A program that runs on the page: the game, and the benchmark (web/bench.cmake).
function(vorteel_web_program target)
  # SDL_Delay sleeps through emscripten_sleep, and the game's ticks through a
  # sleep of its own (platform/platform_web.cpp), which need Asyncify. The runtime
  # ends with the program, so that what it left buffered is written out and its
  # exit status is the program's. IDBFS keeps the saves in the browser
  # (web/pre.js).
  target_link_options(${target} PRIVATE -sASYNCIFY "-sASYNCIFY_IMPORTS=['sleepOnPageUntil']" -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -lidbfs.js
    "SHELL:--pre-js \"${CMAKE_SOURCE_DIR}/web/pre.js\"")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")

  # The folders the game reads relative to its working folder, as in a desktop's
  # runtime directory; a changed file packs them again.
  foreach(folder fonts sprites backgrounds sounds music)
    target_link_options(${target} PRIVATE "SHELL:--preload-file \"${VORTEEL_ASSET_DIR}/${folder}@/vorteel/${folder}\"")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${VORTEEL_ASSET_DIR}/${folder}/*")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${files})
  endforeach()
  add_dependencies(${target} font)
endfunction()

vorteel_web_program(vorteel)
