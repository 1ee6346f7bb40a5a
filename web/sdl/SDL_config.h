#ifndef _SDL_config_h
#define _SDL_config_h

/* SDL 1.2 as the web build has it: emscripten's musl for the C library, no
   threads (a page's main thread is all there is without SharedArrayBuffer),
   our own video driver on the page's canvas (web/sdl/page_video.c) and audio
   driver on the page's Web Audio (web/sdl/page_audio.c), each beside SDL's
   dummy one, our own joystick driver on the page's Gamepad API
   (web/sdl/page_joystick.c), and our own timer over emscripten (web/sdl/timer.c). Installed
   as SDL_config.h, so the game sees the same configuration as the library. */

#include "SDL_platform.h"

#include <stdarg.h>
#include <stdint.h>
#include <stddef.h>

#define SDL_HAS_64BIT_TYPE 1
#define SDL_BYTEORDER 1234

#define HAVE_LIBC 1
#define HAVE_ALLOCA_H 1
#define HAVE_SYS_TYPES_H 1
#define HAVE_STDIO_H 1
#define STDC_HEADERS 1
#define HAVE_STDLIB_H 1
#define HAVE_STDARG_H 1
#define HAVE_MALLOC_H 1
#define HAVE_MEMORY_H 1
#define HAVE_STRING_H 1
#define HAVE_STRINGS_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_STDINT_H 1
#define HAVE_CTYPE_H 1
#define HAVE_MATH_H 1
#define HAVE_SIGNAL_H 1
#define HAVE_MALLOC 1
#define HAVE_CALLOC 1
#define HAVE_REALLOC 1
#define HAVE_FREE 1
#define HAVE_ALLOCA 1
#define HAVE_GETENV 1
#define HAVE_PUTENV 1
#define HAVE_UNSETENV 1
#define HAVE_QSORT 1
#define HAVE_ABS 1
#define HAVE_BCOPY 1
#define HAVE_MEMSET 1
#define HAVE_MEMCPY 1
#define HAVE_MEMMOVE 1
#define HAVE_MEMCMP 1
#define HAVE_STRLEN 1
#define HAVE_STRLCPY 1
#define HAVE_STRLCAT 1
#define HAVE_STRDUP 1
#define HAVE_INDEX 1
#define HAVE_RINDEX 1
#define HAVE_STRCHR 1
#define HAVE_STRRCHR 1
#define HAVE_STRSTR 1
#define HAVE_STRTOL 1
#define HAVE_STRTOUL 1
#define HAVE_STRTOLL 1
#define HAVE_STRTOULL 1
#define HAVE_STRTOD 1
#define HAVE_ATOI 1
#define HAVE_ATOF 1
#define HAVE_STRCMP 1
#define HAVE_STRNCMP 1
#define HAVE_STRCASECMP 1
#define HAVE_STRNCASECMP 1
#define HAVE_SSCANF 1
#define HAVE_SNPRINTF 1
#define HAVE_VSNPRINTF 1
#define HAVE_SIGACTION 1
#define HAVE_SETJMP 1

/* No CD-ROM: SDL's stub (dummy/) keeps its calls linkable and reports no
   device. The joystick has no setting: SDL 1.2 builds one joystick driver,
   and the web's is ours (web/sdl/page_joystick.c). */
#define SDL_CDROM_DISABLED 1
#define SDL_LOADSO_DISABLED 1

/* Without threads SDL takes its single-thread paths: timers without a timer
   thread, mutexes that do nothing. */
#define SDL_THREADS_DISABLED 1

/* The page's driver stands in the framebuffer console's slot, ahead of the
   dummy in SDL's list, so it is the one SDL takes unless SDL_VIDEODRIVER
   names the dummy. Of the slots, that one's setting selects nothing else in
   SDL (some others change SDL_syswm.h for the game), and it is the one the
   console's build takes for its own driver. */
#define SDL_VIDEO_DRIVER_FBCON 1
#define SDL_VIDEO_DRIVER_DUMMY 1

/* The page's sound stands in PulseAudio's slot, the first in SDL's list, so
   it is the one SDL takes unless SDL_AUDIODRIVER names the dummy (as the
   node test does: node has no Web Audio). */
#define SDL_AUDIO_DRIVER_PULSE 1
#define SDL_AUDIO_DRIVER_DUMMY 1

/* SDL_ASSEMBLY_ROUTINES stays undefined: SDL tests it with defined(), and
   WebAssembly runs none of its x86 or m68k code. No SDL_TIMER_* either: the
   timer driver is ours (web/sdl/timer.c). */

#endif /* _SDL_config_h */
