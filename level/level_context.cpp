/*
 * Builds and tears down the record of one attempt. initLevelContext creates the actor list, the
 * script that points to it and the avatar, then loads the sounds; sheets, layers and music start
 * out null and are filled in later. releaseLevelContext frees all of these and clears the
 * pointers. The font and the back buffer are only borrowed, so they are not freed here.
 */
#include "level/level_context.h"

#include "enemies/path_step.h"
#include "gameplay/removal.h"
#include "level/run_level.h"
#include "present/screen.h"

int32_t currentLevel = 1;

namespace {

constexpr int32_t startingBombs = 3;
// Levels 3 and 4 start with more smart bombs.
constexpr int32_t startingBombsLateLevels = 5;

Avatar* newAvatar() {
  auto* avatar = new Avatar{};
  ActorBody& body = avatar->body;
  body.sprite = SpriteId::Avatar;
  body.heading = 0.0f;
  body.speed = 2.0f;
  body.x = 10.0f;
  body.y = 10.0f;
  body.frame = 0;
  body.frameCount = sheetRowOf(SpriteId::Avatar)->frameCount;
  body.health = 3;
  body.kind = ActorKind::Avatar;
  body.width = 45;
  body.height = 20;
  body.alive = 1;
  avatar->fireInterval = 7;
  avatar->baseSprite = SpriteId::Avatar;
  avatar->firePower = 1;
  // currentLevel must be set before the record is built: 3 or 4 gives 5 bombs, any other level 3.
  avatar->bombs = currentLevel == 3 || currentLevel == 4 ? startingBombsLateLevels : startingBombs;
  return avatar;
}

void releaseWaves(LevelContext& context) {
  if (context.script == nullptr) return;
  releaseScript(*context.script);
  delete context.script;
  context.script = nullptr;
}

// removeActor moves first on to the next actor, so taking the head each time empties the list
// before it is deleted.
void releaseActors(LevelContext& context) {
  if (context.actors == nullptr) return;
  while (context.actors->first != nullptr) removeActor(*context.actors, context.actors->first);
  delete context.actors;
  context.actors = nullptr;
}

void releaseSheets(LevelContext& context) {
  for (SpriteSheet*& sheet : context.sheets) {
    releaseSpriteSheet(sheet);
    sheet = nullptr;
  }
}

void releaseLayers(LevelContext& context) {
  for (BackgroundLayer*& layer : context.layers) {
    delete layer;
    layer = nullptr;
  }
  delete context.overlay;
  context.overlay = nullptr;
}

}  // namespace

// The sound bank is loaded last, once the record is complete.
void initLevelContext(LevelContext& context, SDL_Surface* backBuffer, TTF_Font* font) {
  // Overwrites the pointers without freeing what they name, so a record in use must be released
  // first.
  context = LevelContext{};
  context.actors = new ActorList{};
  context.script = new LevelScript{context.actors, nullptr, nullptr};
  context.avatar = newAvatar();
  drawTarget = backBuffer;
  context.font = font;
  loadSoundBank(context.sounds);
}

void releaseLevelContext(LevelContext& context) {
  releaseSoundBank(context.sounds);
  Mix_FreeMusic(context.music);
  context.music = nullptr;
  // The script points to the actor list, so it goes while that list still exists.
  releaseWaves(context);
  releaseActors(context);
  delete context.avatar;
  context.avatar = nullptr;
  releaseSheets(context);
  releaseLayers(context);
}
