#pragma once
#include <SDL/SDL.h>

// The one place the game takes input events from the queue. Besides handing each
// event on, it notes a request to close the game: the window's close button, or
// SIGINT / SIGTERM / SIGHUP from the terminal or the desktop.
bool pollEvent(SDL_Event& event);

// Like pollEvent, for play: the desktop player's own keys arrive as the game's,
// and looking away from the window pauses play when `absencePauses`: play is
// running, neither paused already nor ending.
bool pollPlayEvent(SDL_Event& event, bool absencePauses);

// Turns SIGINT, SIGTERM and SIGHUP into a close request, so the game leaves
// through its own shut-down instead of dying with a save half written. Installed
// with SA_RESTART, so a save's writes are never cut short by the signal; a second
// such signal ends the process at once. SIGPIPE is ignored.
void watchForQuitSignals();

// True once a close has been requested. Every screen and the game loop look at
// it and stop at once.
bool quitRequested();

// Like quitRequested, but also looks into the queue for a close request that no
// screen has taken yet, leaving every other event where it is. For loops that do
// not read the queue themselves, such as the fades.
bool quitPending();

// Forgets a close request; tests start each case afresh with it.
void forgetQuitRequest();
