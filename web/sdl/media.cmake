# The web's part of the media libraries (libraries/CMakeLists.txt), built with
# emscripten: SDL's configuration, SDL's own drivers it uses beside our video,
# sound and joystick drivers and timer (this folder), and libvorbis, the float Ogg Vorbis decoder,
# as WebAssembly has floating point.
set(SDL_MACHINE_CONFIG_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(SDL_MACHINE_SOURCES
  "${SDL_DIR}/src/audio/dummy/SDL_dummyaudio.c"
  "${SDL_DIR}/src/cdrom/dummy/SDL_syscdrom.c"
  # SDL's stand-ins when threads are disabled.
  "${SDL_DIR}/src/thread/generic/SDL_syscond.c"
  "${SDL_DIR}/src/thread/generic/SDL_sysmutex.c"
  "${SDL_DIR}/src/thread/generic/SDL_syssem.c"
  "${SDL_DIR}/src/thread/generic/SDL_systhread.c"
  "${SDL_DIR}/src/video/dummy/SDL_nullevents.c"
  "${SDL_DIR}/src/video/dummy/SDL_nullmouse.c"
  "${SDL_DIR}/src/video/dummy/SDL_nullvideo.c"
  "${CMAKE_CURRENT_LIST_DIR}/page_audio.c"
  "${CMAKE_CURRENT_LIST_DIR}/page_joystick.c"
  "${CMAKE_CURRENT_LIST_DIR}/page_video.c"
  "${CMAKE_CURRENT_LIST_DIR}/timer.c")
set(SDL_MACHINE_LIBRARIES "")
# SDL_Delay sleeps through emscripten_sleep, which needs the program linked
# with Asyncify; a program that takes its flags from pkg-config gets it.
set(SDL_MACHINE_LINK_FLAGS -sASYNCIFY)

media_source(VORBIS_DIR libvorbis-1)
# The decoder and vorbisfile, not the encoder (vorbisenc.c, analysis.c, lpc.c,
# lookup.c); envelope.c, psy.c and bitrate.c stay, as block.c and mapping0.c,
# which decoding needs, also hold encoding calls into them.
set(VORBIS_SOURCES lib/mdct.c lib/smallft.c lib/block.c lib/envelope.c lib/window.c lib/lsp.c lib/synthesis.c
  lib/psy.c lib/info.c lib/floor1.c lib/floor0.c lib/res0.c lib/mapping0.c lib/registry.c lib/codebook.c
  lib/sharedbook.c lib/bitrate.c lib/vorbisfile.c)
set(VORBIS_INCLUDE_DIRECTORIES "${VORBIS_DIR}/include")
set(VORBIS_DEFINITIONS HAVE_ALLOCA_H)
set(VORBIS_LIBRARY_NAME vorbis)
set(MIXER_DEFINITIONS "")

# Our own drivers are held to the project's warnings.
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/page_audio.c" "${CMAKE_CURRENT_LIST_DIR}/page_joystick.c"
  "${CMAKE_CURRENT_LIST_DIR}/page_video.c"
  "${CMAKE_CURRENT_LIST_DIR}/timer.c" PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra;-Werror")
