#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "enemies/enemy.h"
#include "level/level_context.h"
#include "support/started_game.h"

// A started game whose installation has only the font: no pictures, sounds or
// music, so that what a test sees and hears does not depend on generated assets.
struct BareGame {
  BareGame();
  StartedGame game;
  GameApp& app = game.app;
};

// Clears the program-wide flags of play, as at the start of the program.
void resetPlayFlags();

// A level's record as the level run initialises it (Avatar, empty actor list and
// script, sound bank), without sheets or layers; released when the test ends.
struct TestLevel {
  explicit TestLevel(SDL_Surface* backBuffer, TTF_Font* font, int32_t level = 1);
  ~TestLevel();
  TestLevel(const TestLevel&) = delete;
  TestLevel& operator=(const TestLevel&) = delete;

  LevelContext& context() { return *record; }
  Avatar& avatar() { return *record->avatar; }
  ActorList& actors() { return *record->actors; }

  std::unique_ptr<LevelContext> record;
};

// Appends an actor at the end of the list and returns it.
Enemy* addActor(ActorList& actors, int32_t kind, float x, float y, int32_t width = 45, int32_t height = 20,
                int32_t sprite = 3, float heading = pathDriven, float speed = 0.0f);

// Appends a wave that spawns one standing enemy craft at (x, y).
void addCraftWave(LevelScript& script, float x, float y);

int listLength(const ActorList& actors);
