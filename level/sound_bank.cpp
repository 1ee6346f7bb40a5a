/*
 * Loads, plays and frees the level's sound effects by walking two tables of member pointers, so no
 * function names a single effect. Play code raises a flag in soundRequests; playRequestedSounds
 * later turns each raised flag into one playback and clears it. The bank must be loaded before
 * that and released once playing is over. A new effect needs a row in both tables: one to load and
 * free it, one to have its flag heard.
 */
#include "level/sound_bank.h"

#include <SDL/SDL.h>

#include <cstdio>

#include "gameplay/requests.h"
#include "level/level_context.h"

namespace {

struct SoundFile {
  // Selects the bank's slot to fill, so one loop can serve every effect.
  Mix_Chunk* SoundBank::*chunk;
  const char* path;
  const char* failure;
};

// In the order they are loaded and released.
constexpr SoundFile soundFiles[] = {
    {&SoundBank::avatarGun, "sounds/gp2x/avatar_gun.wav", "Avatar Gun Sound failed to load"},
    {&SoundBank::avatarExplode, "sounds/gp2x/avatar_explode.wav", "Avatar Explode Sound failed to load"},
    {&SoundBank::enemyGun, "sounds/gp2x/enemy_gun.wav", "Enemy Gun Sound failed to load"},
    {&SoundBank::enemyExplode, "sounds/gp2x/enemy_explode.wav", "Enemy Explode Sound failed to load"},
    {&SoundBank::doubleFire, "sounds/gp2x/double_fire.wav", "Double fire Sound failed to load"},
    {&SoundBank::tripleFire, "sounds/gp2x/triple_fire.wav", "Triple Fire Sound failed to load"},
    {&SoundBank::points500, "sounds/gp2x/points_500.wav", "Points 500 Sound failed to load"},
    {&SoundBank::points100, "sounds/gp2x/points_100.wav", "Points 100 Sound failed to load"},
    {&SoundBank::healthPack, "sounds/gp2x/health_pack.wav", "Health Pack Sound failed to load"},
    {&SoundBank::madeLeaderboard, "sounds/gp2x/made_leaderboard.wav", "Made Leaderboard Sound failed to load"},
    {&SoundBank::extraBomb, "sounds/gp2x/extra_bomb.wav", "Extra Bomb Sound failed to load"},
    {&SoundBank::smartBomb, "sounds/gp2x/smart_bomb.wav", "Smart Bomb Sound failed to load"},
};

// Pairs a request flag with the chunk it plays; the two structs list their members in different
// orders, so they are matched by name and not by position.
struct SoundRequest {
  uint8_t SoundRequests::*flag;
  Mix_Chunk* SoundBank::*chunk;
};

// In the order requests are played.
constexpr SoundRequest requestOrder[] = {
    {&SoundRequests::avatarGun, &SoundBank::avatarGun},
    {&SoundRequests::enemyGun, &SoundBank::enemyGun},
    {&SoundRequests::avatarExplode, &SoundBank::avatarExplode},
    {&SoundRequests::enemyExplode, &SoundBank::enemyExplode},
    {&SoundRequests::doubleFire, &SoundBank::doubleFire},
    {&SoundRequests::tripleFire, &SoundBank::tripleFire},
    {&SoundRequests::points500, &SoundBank::points500},
    {&SoundRequests::points100, &SoundBank::points100},
    {&SoundRequests::healthPack, &SoundBank::healthPack},
    {&SoundRequests::madeLeaderboard, &SoundBank::madeLeaderboard},
    {&SoundRequests::extraBomb, &SoundBank::extraBomb},
    {&SoundRequests::smartBomb, &SoundBank::smartBomb},
};

// The final 1 has the mixer close the file stream once it has read it, so nothing is left to close
// here.
Mix_Chunk* loadSound(const char* path) { return Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1); }

// Once on the first free channel; a missing chunk or a full mixer drops the request.
void playOnce(Mix_Chunk* chunk) {
  if (Mix_PlayChannel(-1, chunk, 0) == -1) std::printf("Unable to play WAV file: %s\n", Mix_GetError());
}

}  // namespace

void loadSoundBank(SoundBank& bank) {
  for (const SoundFile& file : soundFiles) {
    bank.*file.chunk = loadSound(file.path);
    // A failed load is only reported: the slot stays null, the remaining files are still tried and
    // the level runs without that effect.
    if (bank.*file.chunk == nullptr) std::puts(file.failure);
  }
}

void playRequestedSounds(LevelContext& context) {
  for (const SoundRequest& request : requestOrder) {
    // A flag holds no count, so an effect raised several times between two calls is played once.
    if (soundRequests.*request.flag == 0) continue;
    playOnce(context.sounds.*request.chunk);
    // Cleared even when playback failed, so a dropped sound is not tried again late, on a
    // following call.
    soundRequests.*request.flag = 0;
  }
}

void releaseSoundBank(SoundBank& bank) {
  for (const SoundFile& file : soundFiles) {
    // The mixer halts a channel still playing the chunk before freeing it, so effects are cut
    // short here. A null slot from a failed load is accepted.
    Mix_FreeChunk(bank.*file.chunk);
    bank.*file.chunk = nullptr;
  }
}
