#include "platform/gamepad.h"

#include <cstdint>
#include <cstdlib>

namespace {

enum PadButton {
  South = 0, East = 1, West = 2, North = 3, Back = 4, Start = 6,
  LeftShoulder = 9, RightShoulder = 10, DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14,
};

enum PadAxis { LeftX = 0, LeftY = 1, RightX = 2, RightY = 3 };

// A resting stick on a worn pad can sit a third of the way out; anything the
// player means goes well past that. A stick leaves its rest past the outer
// radius and comes back to it only inside the inner one, so a stick held near
// the edge with a little noise presses once.
constexpr int64_t pushRadius = 12000;
constexpr int64_t restRadius = 10000;

// Eight sectors of 45 degrees: from rest, an axis counts once it is more than
// tan(22.5) times the other. A held stick keeps an axis down to tan(17.5) and
// takes a new one only past tan(27.5), so noise at a sector's edge presses nothing.
constexpr int64_t tanEdgePer1000 = 414;
constexpr int64_t tanKeepPer1000 = 315;
constexpr int64_t tanTakePer1000 = 521;

constexpr int consoleButtonCount = 18;

bool held(uint32_t buttons, int button) { return (buttons >> button & 1u) != 0; }

uint32_t bit(int button) { return 1u << button; }

StickStep dpadDirection(const Gamepad& pad) {
  const bool up = held(pad.buttons, DpadUp) || (pad.hat & SDL_HAT_UP) != 0;
  const bool down = held(pad.buttons, DpadDown) || (pad.hat & SDL_HAT_DOWN) != 0;
  const bool left = held(pad.buttons, DpadLeft) || (pad.hat & SDL_HAT_LEFT) != 0;
  const bool right = held(pad.buttons, DpadRight) || (pad.hat & SDL_HAT_RIGHT) != 0;
  return {int{right} - int{left}, int{down} - int{up}};
}

// The step on one axis, `along` and `across` being the two axes' distances from
// the centre and `value` the axis's own position.
int axisStep(int64_t along, int64_t across, Sint16 value, int heldStep, bool stickHeld) {
  const bool keeps = heldStep != 0 && (heldStep > 0) == (value > 0);
  const int64_t tanPer1000 = !stickHeld ? tanEdgePer1000 : keeps ? tanKeepPer1000 : tanTakePer1000;
  if (along * 1000 <= tanPer1000 * across) return 0;
  return value > 0 ? 1 : -1;
}

// In 64 bits: a corner of the stick squared is 2^31, beyond a 32-bit long.
StickStep stickDirection(Sint16 x, Sint16 y, StickStep heldNow) {
  const int64_t ax = std::abs(int64_t{x});
  const int64_t ay = std::abs(int64_t{y});
  const bool stickHeld = heldNow.x != 0 || heldNow.y != 0;
  const int64_t radius = stickHeld ? restRadius : pushRadius;
  if (ax * ax + ay * ay < radius * radius) return {0, 0};
  return {axisStep(ax, ay, x, heldNow.x, stickHeld), axisStep(ay, ax, y, heldNow.y, stickHeld)};
}

// The console's stick buttons, indexed by [y + 1][x + 1]; -1 at rest.
int stickButton(StickStep direction) {
  constexpr int buttons[3][3] = {{1, 0, 7}, {2, -1, 6}, {3, 4, 5}};
  return buttons[direction.y + 1][direction.x + 1];
}

uint32_t stickButtons(const Gamepad& pad) {
  StickStep direction = dpadDirection(pad);
  if (direction.x == 0 && direction.y == 0) direction = pad.leftHeld;
  const int button = stickButton(direction);
  return button < 0 ? 0 : bit(button);
}

// Fire left 12, right 13, up 14, down 15; a diagonal holds two.
uint32_t aimButtons(const Gamepad& pad) {
  const StickStep aim = pad.rightHeld;
  uint32_t buttons = 0;
  if (aim.x < 0) buttons |= bit(12);
  if (aim.x > 0) buttons |= bit(13);
  if (aim.y < 0) buttons |= bit(14);
  if (aim.y > 0) buttons |= bit(15);
  return buttons;
}

uint32_t plainButtons(const Gamepad& pad) {
  struct Pair {
    int pad, console;
  };
  constexpr Pair pairs[] = {{Start, 8},  {Back, 9},  {LeftShoulder, 10}, {RightShoulder, 11},
                            {West, 12},  {East, 13}, {North, 14},        {South, 15}};
  uint32_t buttons = 0;
  for (const Pair pair : pairs) {
    if (held(pad.buttons, pair.pad)) buttons |= bit(pair.console);
  }
  return buttons;
}

uint32_t consoleButtonsHeld(const Gamepad& pad) { return stickButtons(pad) | aimButtons(pad) | plainButtons(pad); }

void takeIn(Gamepad& pad, const SDL_Event& event) {
  switch (event.type) {
    case SDL_JOYBUTTONDOWN:
      if (event.jbutton.button < 32) pad.buttons |= bit(event.jbutton.button);
      break;
    case SDL_JOYBUTTONUP:
      if (event.jbutton.button < 32) pad.buttons &= ~bit(event.jbutton.button);
      break;
    case SDL_JOYHATMOTION:
      if (event.jhat.hat == 0) pad.hat = event.jhat.value;
      break;
    case SDL_JOYAXISMOTION:
      if (event.jaxis.axis == LeftX) pad.leftX = event.jaxis.value;
      if (event.jaxis.axis == LeftY) pad.leftY = event.jaxis.value;
      if (event.jaxis.axis == RightX) pad.rightX = event.jaxis.value;
      if (event.jaxis.axis == RightY) pad.rightY = event.jaxis.value;
      break;
    default: break;
  }
  pad.leftHeld = stickDirection(pad.leftX, pad.leftY, pad.leftHeld);
  pad.rightHeld = stickDirection(pad.rightX, pad.rightY, pad.rightHeld);
}

SDL_Event consoleButtonEvent(int button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  event.jbutton.which = 0;
  event.jbutton.button = static_cast<Uint8>(button);
  event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

void appendChanges(uint32_t changed, bool down, std::deque<SDL_Event>& consoleEvents) {
  for (int button = 0; button < consoleButtonCount; ++button) {
    if (held(changed, button)) consoleEvents.push_back(consoleButtonEvent(button, down));
  }
}

}  // namespace

bool isPadEvent(const SDL_Event& event) {
  return event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP || event.type == SDL_JOYAXISMOTION ||
         event.type == SDL_JOYHATMOTION;
}

void translatePadEvent(Gamepad& pad, const SDL_Event& event, std::deque<SDL_Event>& consoleEvents) {
  takeIn(pad, event);
  const uint32_t wanted = consoleButtonsHeld(pad);
  appendChanges(pad.consoleHeld & ~wanted, false, consoleEvents);
  appendChanges(wanted & ~pad.consoleHeld, true, consoleEvents);
  pad.consoleHeld = wanted;
}
