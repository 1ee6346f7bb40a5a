/*
 * Builds the surroundings a level test needs without playing through the menus: a game stripped of
 * its assets, a level record, and helpers that fill its actor list and script. The play flags are
 * globals, so TestLevel resets them both when it is made and when it goes.
 */
#include "support/level_fixture.h"

#include <filesystem>

#include "enemies/wave.h"
#include "gameplay/master_volume.h"
#include "gameplay/requests.h"
#include "level/run_level.h"

BareGame::BareGame() {
  for (const char* folder : {"sprites", "backgrounds", "sounds", "music"})
    std::filesystem::remove(std::filesystem::path(game.dir.path) / folder);
}

void resetPlayFlags() {
  paused = 0;
  clearPlayRequests();
  masterVolume = 60;
  currentLevel = 1;
}

TestLevel::TestLevel(SDL_Surface* backBuffer, TTF_Font* font, int32_t level) : record(new LevelContext{}) {
  resetPlayFlags();
  // This has to follow the reset, which puts currentLevel back to 1.
  currentLevel = level;
  initLevelContext(*record, backBuffer, font);
}

TestLevel::~TestLevel() {
  // What the record holds is released while the record still exists; its unique_ptr frees it after
  // this body.
  releaseLevelContext(*record);
  resetPlayFlags();
}

Enemy* addActor(ActorList& actors, int32_t kind, float x, float y, int32_t width, int32_t height, int32_t sprite,
                float heading, float speed) {
  // spawnEnemy gives the new actor's position in the list, which actorAt turns into a pointer.
  return actorAt(actors, spawnEnemy(actors, sprite, heading, speed, x, y, kind, width, height));
}

void addCraftWave(LevelScript& script, float x, float y) {
  auto* wave = new Wave{};
  auto* spawn = new WaveCommand{};
  spawn->type = WaveCommandType::Spawn;
  spawn->sprite = 3;
  spawn->heading = pathDriven;
  spawn->x = x;
  spawn->y = y;
  spawn->kind = ActorKind::EnemyCraft;
  spawn->width = 45;
  spawn->height = 20;
  appendCommand(*wave, spawn);
  appendWave(script, wave);
}

int listLength(const ActorList& actors) {
  int length = 0;
  for (const Enemy* actor = actors.first; actor != nullptr; actor = actor->next) ++length;
  return length;
}
