/* SDL 1.2's timer driver for the web: ticks from the page's clock, and a delay
   that hands the page back to the browser (the game is linked with
   -sASYNCIFY, so the sleep unwinds to the event loop and resumes after). */

#include "SDL_config.h"

#include <emscripten.h>

#include "SDL_error.h"
#include "SDL_timer.h"
#include "SDL_systimer.h"

static double start;

void SDL_StartTicks(void)
{
	start = emscripten_get_now();
}

Uint32 SDL_GetTicks(void)
{
	return (Uint32)(emscripten_get_now() - start);
}

void SDL_Delay(Uint32 ms)
{
	emscripten_sleep(ms);
}

/* With threads disabled SDL_timer.c keeps to its single-alarm path; there is
   no thread to run the alarm and a browser callback cannot safely enter the
   program while it sleeps, so SDL_SetTimer reports that it is not there.
   SDL_AddTimer already fails without threads. */
int SDL_SYS_TimerInit(void)
{
	return 0;
}

void SDL_SYS_TimerQuit(void)
{
}

int SDL_SYS_StartTimer(void)
{
	SDL_SetError("No timer callbacks on the web");
	return -1;
}

void SDL_SYS_StopTimer(void)
{
}
