#pragma once
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <cstdint>

// What lives for the whole run: the player, the loaded profile's progress, the
// back buffer every screen draws into, the menu sounds and the font.
struct GameApp {
  char playerName[31];
  int32_t profileSlot;
  int32_t progress[100];
  SDL_Surface* backBuffer;
  Mix_Chunk* toggleSound;
  Mix_Chunk* affirmSound;
  TTF_Font* font;
};

// Where GameApp.progress keeps a level's rungs of the difficulty ladder.
constexpr int32_t startingHealthEntry(int32_t level) { return level; }
constexpr int32_t bestCompletionEntry(int32_t level) { return 20 + level; }

// False, with the reason on standard error and SDL released again, when another
// game runs in the working directory or there is no video mode or back buffer to
// play on.
bool startUp(GameApp& app);
void shutDown(GameApp& app);

void drawText(const GameApp& app, SDL_Surface* surface, const char* text, int x, int y, int red, int green,
              int blue);

// Plays a menu sound once on the first free channel.
void playMenuSound(Mix_Chunk* sound);
