#pragma once
#include <SDL/SDL.h>

#include <deque>

// Play pauses when the player looks away: the window loses the keyboard's focus
// or is minimised. The game is handed a press of its pause key, so the pause is
// the Avatar's own and ends only as a pause the player made would.

bool leavesWindow(const SDL_Event& event);

// Appends a press and a release of the pause key. Its caller asks only while play
// runs: a press while paused would unpause, and one while the level is ending
// would freeze the next attempt. The release lets the player's next press of
// pause unpause at once.
void pauseForAbsence(std::deque<SDL_Event>& events);
