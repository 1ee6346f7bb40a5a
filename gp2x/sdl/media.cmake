# The console's part of the media libraries (libraries/CMakeLists.txt): SDL's
# configuration, SDL's own drivers it uses beside the console's (this folder),
# and tremor, the integer Ogg Vorbis decoder, as its core has no floating point.
set(SDL_MACHINE_CONFIG_DIR "${CMAKE_CURRENT_LIST_DIR}")
set(SDL_MACHINE_SOURCES
  "${SDL_DIR}/src/audio/dsp/SDL_dspaudio.c"
  "${SDL_DIR}/src/audio/dma/SDL_dmaaudio.c"
  "${SDL_DIR}/src/audio/disk/SDL_diskaudio.c"
  "${SDL_DIR}/src/audio/dummy/SDL_dummyaudio.c"
  "${SDL_DIR}/src/cdrom/dummy/SDL_syscdrom.c"
  "${SDL_DIR}/src/thread/generic/SDL_syscond.c"
  "${SDL_DIR}/src/timer/unix/SDL_systimer.c"
  "${SDL_DIR}/src/video/dummy/SDL_nullevents.c"
  "${SDL_DIR}/src/video/dummy/SDL_nullmouse.c"
  "${SDL_DIR}/src/video/dummy/SDL_nullvideo.c"
  "${CMAKE_CURRENT_LIST_DIR}/framebuffer_video.c"
  "${CMAKE_CURRENT_LIST_DIR}/gpio_joystick.c"
  "${CMAKE_CURRENT_LIST_DIR}/threads.c"
  "${CMAKE_CURRENT_LIST_DIR}/semaphores.c")
# The console's system-call layer, which SDL's drivers and every program stand on;
# installed beside the libraries, its headers in a folder of their own, as they
# stand in for newlib's.
enable_language(CXX)
enable_language(ASM)
add_subdirectory("${CMAKE_CURRENT_LIST_DIR}/../runtime" gp2x-runtime)
set(SDL_MACHINE_LIBRARIES gp2x_runtime)
install(TARGETS gp2x_runtime ARCHIVE DESTINATION lib)
install(DIRECTORY "${CMAKE_CURRENT_LIST_DIR}/../runtime/include/" DESTINATION include/gp2x-runtime)

media_source(VORBIS_DIR libvorbisidec-)
set(VORBIS_SOURCES block.c codebook.c floor0.c floor1.c info.c mapping0.c mdct.c registry.c res012.c sharedbook.c
  synthesis.c vorbisfile.c window.c)
# SDL_mixer names the decoder's headers tremor/*.h.
file(COPY "${VORBIS_DIR}/ivorbiscodec.h" "${VORBIS_DIR}/ivorbisfile.h" DESTINATION "${CMAKE_BINARY_DIR}/tremor/tremor")
set(VORBIS_INCLUDE_DIRECTORIES "${CMAKE_BINARY_DIR}/tremor")
# The ARM multiplies in assembly: ARMv4T has the long multiplies they use.
set(VORBIS_DEFINITIONS _ARM_ASSEM_)
set(VORBIS_LIBRARY_NAME vorbisidec)
set(MIXER_DEFINITIONS OGG_USE_TREMOR)

# The console's own drivers are held to the project's warnings.
set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/framebuffer_video.c" "${CMAKE_CURRENT_LIST_DIR}/gpio_joystick.c"
  "${CMAKE_CURRENT_LIST_DIR}/threads.c" "${CMAKE_CURRENT_LIST_DIR}/semaphores.c"
  PROPERTIES COMPILE_OPTIONS "-Wall;-Wextra;-Werror")
