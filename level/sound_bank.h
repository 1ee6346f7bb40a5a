#pragma once
#include <SDL/SDL_mixer.h>

struct LevelContext;

// The level's sound effects, one chunk per event (null when its file is missing).
struct SoundBank {
  Mix_Chunk* avatarGun;
  Mix_Chunk* enemyGun;
  Mix_Chunk* avatarExplode;
  Mix_Chunk* enemyExplode;
  Mix_Chunk* doubleFire;
  Mix_Chunk* tripleFire;
  Mix_Chunk* points500;
  Mix_Chunk* points100;
  Mix_Chunk* healthPack;
  Mix_Chunk* madeLeaderboard;
  Mix_Chunk* extraBomb;
  Mix_Chunk* smartBomb;
};

void loadSoundBank(SoundBank& bank);
void playRequestedSounds(LevelContext& context);
void releaseSoundBank(SoundBank& bank);
