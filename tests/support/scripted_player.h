#pragma once
#include <SDL/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "support/frames.h"

// One thing the player waits for and what they do once it is fully shown.
struct Step {
  const char* name;
  std::function<bool(const Frame&)> shows;
  std::vector<SDLKey> keys;
  // Waits to let pass after the screen is recognised, before pressing the keys.
  int delay = 0;
  std::function<void()> look = nullptr;
};

// Plays the steps in order, looking at the screen at every wait of the game.
struct ScriptedPlayer {
  explicit ScriptedPlayer(std::vector<Step> script);

  void lookAtScreen();
  std::string reached() const;

  std::vector<Step> steps;
  size_t next = 0;
  bool recognised = false;
  int waited = 0;
};

// A screen whose top line is `text`, as the menus and results draw it.
std::function<bool(const Frame&)> headed(const GameApp& app, const char* text);
// A screen showing a picture of one colour, as writeScreenPicture makes them.
std::function<bool(const Frame&)> showsPicture(Uint8 red, Uint8 green, Uint8 blue);
// Any screen at all: for steps that only wait.
bool anyScreen(const Frame&);
