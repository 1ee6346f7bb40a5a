#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <cstdint>

#include "enemies/wave.h"
#include "gameplay/avatar.h"
#include "gameplay/background_layer.h"
#include "level/sound_bank.h"
#include "level/sprite_sheet.h"
#include "persist/high_scores.h"

// Everything one attempt at a level owns, from set-up to teardown.
struct LevelContext {
  LevelScript* script;
  ActorList* actors;
  Avatar* avatar;
  SpriteSheet* sheets[sheetSlotCount];
  TTF_Font* font;
  uint8_t levelOver;
  HighScoreTable highScores;
  char playerName[31];
  uint8_t playerMarks[10];
  BackgroundLayer* layers[3];
  SoundBank sounds;
  Mix_Music* music;
  float fadeElapsed;
  float fadeDuration;
  int32_t fadingIn;
  // The layer drawn over the three backgrounds on the levels that have one.
  BackgroundLayer* overlay;
};

// The level being played, 1 before any level.
extern int32_t currentLevel;

void drawText(const LevelContext& context, const char* text, int x, int y, int red, int green, int blue);
void drawNumber(const LevelContext& context, int32_t value, int x, int y, int red, int green, int blue);
