#pragma once
#include <SDL/SDL.h>

#include <cstdint>
#include <deque>

// A desktop pad in SDL's standard game-controller layout, as sdl12-compat reports
// it through joystick 0 when SDL12COMPAT_USE_GAME_CONTROLLERS is on: buttons
// 0 south, 1 east, 2 west, 3 north, 4 back, 5 guide, 6 start, 7 and 8 the stick
// clicks, 9 and 10 the shoulders, 11 to 14 the d-pad (up, down, left, right);
// axes 0 and 1 the left stick, 2 and 3 the right stick (y grows downwards),
// 4 and 5 the triggers. Hat 0, which a pad without a mapping uses for its d-pad,
// counts as the d-pad too.
//
// The pad is played as the console: the d-pad and the left stick are its stick
// (one of the direction buttons 0 to 7 at a time), the face buttons keep their
// places (west 12 A, east 13 B, north 14 Y, south 15 X), the shoulders are 10 and
// 11, start 8 and back 9, and the right stick fires where it points, holding one
// or two of 12 to 15.
// Where a stick points: a step of -1, 0 or 1 on each axis, y downwards.
struct StickStep {
  int x, y;
};

struct Gamepad {
  uint32_t buttons;  // standard-layout buttons held, one bit each
  Uint8 hat;         // hat 0's SDL_HAT_* bits
  Sint16 leftX, leftY, rightX, rightY;
  StickStep leftHeld, rightHeld;  // where each stick counts as pointing
  uint32_t consoleHeld;  // console buttons pressed and not yet released, one bit each
};

// Joystick button, axis and hat events; they all belong to the pad.
bool isPadEvent(const SDL_Event& event);

// Takes one pad event into the pad and appends the console's button events it
// amounts to: releases first, then presses, each in button order. Most events
// amount to none or one; one axis of a stick can amount to three.
void translatePadEvent(Gamepad& pad, const SDL_Event& event, std::deque<SDL_Event>& consoleEvents);
