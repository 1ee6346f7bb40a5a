#pragma once
#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

struct LevelContext;

// Plays a level the way a player at the keyboard would: it looks at the field and
// presses and releases keys through SDL's event queue. It never touches the game's
// state.
struct Autopilot {
  std::vector<SDLKey> held;
  int32_t framesSinceBomb;
};

// Decides the keys for the next pass from what the frame just presented shows.
void steer(Autopilot& pilot, const LevelContext& context);
// Lets go of every key it holds.
void releaseKeys(Autopilot& pilot);
