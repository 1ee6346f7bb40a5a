#include "platform/gamepad.h"

#include <cstdlib>

namespace {

enum PadButton {
  South = 0, East = 1, West = 2, North = 3, Back = 4, Start = 6,
  LeftShoulder = 9, RightShoulder = 10, DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14,
};

enum PadAxis { LeftX = 0, LeftY = 1, RightX = 2, RightY = 3 };

// A resting stick on a worn pad can sit a third of the way out; anything the
// player means goes well past that.
constexpr int deadZone = 12000;

constexpr int consoleButtonCount = 18;

// A step on each axis: -1, 0 or 1, y downwards.
struct Direction {
  int x, y;
};

bool held(uint32_t buttons, int button) { return (buttons >> button & 1u) != 0; }

uint32_t bit(int button) { return 1u << button; }

Direction dpadDirection(const Gamepad& pad) {
  const bool up = held(pad.buttons, DpadUp) || (pad.hat & SDL_HAT_UP) != 0;
  const bool down = held(pad.buttons, DpadDown) || (pad.hat & SDL_HAT_DOWN) != 0;
  const bool left = held(pad.buttons, DpadLeft) || (pad.hat & SDL_HAT_LEFT) != 0;
  const bool right = held(pad.buttons, DpadRight) || (pad.hat & SDL_HAT_RIGHT) != 0;
  return {int{right} - int{left}, int{down} - int{up}};
}

// Eight sectors of 45 degrees: an axis counts once it is more than tan(22.5)
// times the other.
Direction stickDirection(Sint16 x, Sint16 y) {
  const long ax = std::labs(x);
  const long ay = std::labs(y);
  if (ax * ax + ay * ay < long{deadZone} * deadZone) return {0, 0};
  constexpr long tan22_5Per1000 = 414;
  const int stepX = ax * 1000 > tan22_5Per1000 * ay ? (x > 0 ? 1 : -1) : 0;
  const int stepY = ay * 1000 > tan22_5Per1000 * ax ? (y > 0 ? 1 : -1) : 0;
  return {stepX, stepY};
}

// The console's stick buttons, indexed by [y + 1][x + 1]; -1 at rest.
int stickButton(Direction direction) {
  constexpr int buttons[3][3] = {{1, 0, 7}, {2, -1, 6}, {3, 4, 5}};
  return buttons[direction.y + 1][direction.x + 1];
}

uint32_t stickButtons(const Gamepad& pad) {
  Direction direction = dpadDirection(pad);
  if (direction.x == 0 && direction.y == 0) direction = stickDirection(pad.leftX, pad.leftY);
  const int button = stickButton(direction);
  return button < 0 ? 0 : bit(button);
}

// Fire left 12, right 13, up 14, down 15; a diagonal holds two.
uint32_t aimButtons(const Gamepad& pad) {
  const Direction aim = stickDirection(pad.rightX, pad.rightY);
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
