#pragma once
#include <SDL/SDL.h>

#include <deque>

#include "platform/gamepad.h"
#include "platform/leave_chord.h"
#include "platform/player_controls.h"

// What the desktop and the web make of SDL's events before the game reads them:
// a pad in SDL's standard layout read as the console's buttons, the player's own
// keys, play paused when the player looks away, and Select with Start held
// together asking to close the game, as the window's close button does.

struct EventTranslation {
  Gamepad pad;
  // Console events a pad event or an absence amounted to, handed out one by one.
  std::deque<SDL_Event> translated;
  LeaveChord leaveChord;
};

struct EventReading {
  KeyReader reader;
  // Play is running, neither paused already nor ending.
  bool absencePauses;
  // Otherwise joystick 0 is passed on as it is.
  bool padInStandardLayout;
  // Takes an event the platform keeps from the game (true) or leaves it; may be null.
  bool (*keptFromGame)(const SDL_Event& event);
};

// The next event from SDL's queue as the game reads it; false when there is none.
bool takeTranslatedEvent(EventTranslation& translation, const EventReading& reading, SDL_Event& event);
