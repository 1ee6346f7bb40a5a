/*
 * Remembers both buttons between events, so the order of the two presses does not matter.
 */
#include "platform/leave_chord.h"

namespace {

constexpr Uint8 startButton = 8;
constexpr Uint8 selectButton = 9;

}  // namespace

bool completesLeaveChord(LeaveChord& chord, const SDL_Event& event) {
  if (event.type != SDL_JOYBUTTONDOWN && event.type != SDL_JOYBUTTONUP) return false;
  const bool down = event.type == SDL_JOYBUTTONDOWN;
  const bool bothBefore = chord.start && chord.select;
  if (event.jbutton.button == startButton) chord.start = down;
  if (event.jbutton.button == selectButton) chord.select = down;
  // With Start held, pressing Select gives true once; another needs a release first.
  return !bothBefore && chord.start && chord.select;
}
