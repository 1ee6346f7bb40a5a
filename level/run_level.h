#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstdint>

struct GameApp;
struct LevelContext;

// What runLevel returns for an attempt abandoned by closing the game before its
// high-score table was written: it has no outcome, and changes nothing.
constexpr int32_t attemptAbandoned = 0;

// One attempt at a level, from the first loading message to the release of
// everything it loaded; returns its LevelOutcome, or attemptAbandoned.
int32_t runLevel(GameApp& app, int32_t level);
void initLevelContext(LevelContext& context, SDL_Surface* backBuffer, TTF_Font* font);
// Releases everything the level loaded or created, leaving the record empty.
void releaseLevelContext(LevelContext& context);
