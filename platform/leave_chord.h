#pragma once
#include <SDL/SDL.h>

// Select and Start held together leave the game from any screen: a handheld has
// no close button and no keyboard. Read from the console's buttons as the game
// receives them (Start 8, Select 9), so it holds for any pad the game can play.
struct LeaveChord {
  bool start, select;
};

// Takes in the next event the game is handed; true when it is the press that
// completes the chord.
bool completesLeaveChord(LeaveChord& chord, const SDL_Event& event);
