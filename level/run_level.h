#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstdint>

struct GameApp;
struct LevelContext;

// One attempt at a level, from the first loading message to the release of
// everything it loaded; returns its LevelOutcome.
int32_t runLevel(GameApp& app, int32_t level);
void initLevelContext(LevelContext& context, SDL_Surface* backBuffer, TTF_Font* font);
// Releases everything the level loaded or created, leaving the record empty.
void releaseLevelContext(LevelContext& context);
