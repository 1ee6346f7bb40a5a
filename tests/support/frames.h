#pragma once
#include <SDL/SDL.h>

#include <string>
#include <vector>

#include "app/game_app.h"

// A copy of a 320x240, 16-bit frame, to look at after the game has moved on.
struct Frame {
  std::vector<Uint16> pixels;
  Uint16 at(int x, int y) const { return pixels[static_cast<size_t>(y) * 320 + static_cast<size_t>(x)]; }
};

Frame snapshot(SDL_Surface* surface);

// What drawing the texts alone on a black frame shows, in the format of the
// game's back buffer.
struct PlacedText {
  const char* text;
  int x;
  int y;
  Uint8 red = 255;
  Uint8 green = 255;
  Uint8 blue = 255;
};
Frame textsAlone(const GameApp& app, const std::vector<PlacedText>& texts);

// Whether two frames agree on every pixel of the area.
bool sameArea(const Frame& shown, const Frame& expected, SDL_Rect area);
// Pixels of the area that are not black.
int inkIn(const Frame& frame, SDL_Rect area);

// Writes a 320x240 picture of one colour, as the title and instructions pictures
// are, creating its folder; tests use it so as not to depend on generated art.
void writeScreenPicture(const std::string& path, Uint8 red, Uint8 green, Uint8 blue);
