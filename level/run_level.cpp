#include "level/run_level.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "app/events.h"
#include "app/game_app.h"
#include "enemies/level_scripts.h"
#include "gameplay/game_loop.h"
#include "level/level_context.h"
#include "present/screen.h"

namespace {

// Every sheet is loaded with this key colour; pictures with their own alpha ignore it.
constexpr int32_t keyRed = 254, keyGreen = 102, keyBlue = 254;

struct SheetFile {
  int32_t slot;
  const char* path;
  int32_t loadMode;
  int32_t frameWidth, frameHeight;
  int32_t frameCount;
  float pad;
};

// The craft, loaded before the high-score table is shown.
constexpr SheetFile enemySheets[] = {
    {SpriteId::Snake, "sprites/snakeanim1.bmp", keyedLoadMode, 45, 20, 20, 0},
    {SpriteId::SnakeFlash, "sprites/saucer_white.bmp", keyedLoadMode, 45, 20, 0, 0},
    {SpriteId::Bloodfish, "sprites/bloodfishsheet.bmp", keyedLoadMode, 45, 20, 9, 0},
    {SpriteId::BloodfishFlash, "sprites/classic_white.bmp", keyedLoadMode, 45, 20, 0, 0},
    {SpriteId::Giro, "sprites/girosheet1.bmp", keyedLoadMode, 45, 20, 4, 0},
    {SpriteId::GiroFlash, "sprites/giro_white.bmp", keyedLoadMode, 45, 20, 0, 0},
    {SpriteId::Bubble, "sprites/bubblesheet.bmp", keyedLoadMode, 45, 20, 6, 0},
    {SpriteId::BubbleFlash, "sprites/bubble_white.bmp", keyedLoadMode, 45, 20, 0, 0},
    {SpriteId::Dragon, "sprites/dragonsheet1.bmp", keyedLoadMode, 90, 40, 30, 0},
    {SpriteId::DragonFlash, "sprites/dragon2_white.bmp", keyedLoadMode, 90, 40, 0, 0},
};

// Everything else, loaded behind the "Loading..." message.
constexpr SheetFile otherSheets[] = {
    {SpriteId::Avatar, "sprites/avsheet1.bmp", keyedLoadMode, 45, 20, 6, 0},
    {SpriteId::PlayerShot, "sprites/goodbullet.png", alphaLoadMode, 10, 10, 0, 20},
    {SpriteId::EnemyShot, "sprites/badbullet.png", alphaLoadMode, 10, 10, 0, 20},
    {SpriteId::AvatarFlash, "sprites/invavatar.bmp", keyedLoadMode, 45, 20, 0, 0},
    {SpriteId::SmallExplosion, "sprites/exp1.png", alphaLoadMode, 20, 20, 20, 40},
    {SpriteId::LargeExplosion, "sprites/newexp2.png", alphaLoadMode, 20, 20, 30, 65},
    {SpriteId::SmartBomb, "sprites/smartbomb.bmp", keyedLoadMode, 10, 215, 0, 0},
    {SpriteId::Heart, "sprites/heart.bmp", keyedLoadMode, 20, 20, 0, 0},
    {SpriteId::Bomb, "sprites/bomb.bmp", keyedLoadMode, 20, 20, 0, 0},
    {SpriteId::BossBody, "sprites/body_1.bmp", keyedLoadMode, 50, 215, 0, 0},
    {SpriteId::BossArms, "sprites/bossarms.bmp", keyedLoadMode, 90, 40, 32, 0},
    {SpriteId::BossBodyFlash, "sprites/boss1white.bmp", keyedLoadMode, 50, 215, 0, 0},
    {SpriteId::BossArmsFlash, "sprites/boss2white.bmp", keyedLoadMode, 90, 40, 0, 0},
    {SpriteId::HealthUp, "sprites/healthupsheet.bmp", keyedLoadMode, 20, 20, 17, 0},
    {SpriteId::Points500, "sprites/P_500sheet.bmp", keyedLoadMode, 20, 20, 17, 0},
    {SpriteId::Points100, "sprites/P_100sheet.bmp", keyedLoadMode, 20, 20, 17, 0},
    {SpriteId::BombUp, "sprites/bombupsheet.bmp", keyedLoadMode, 20, 20, 17, 0},
    {SpriteId::FireUp, "sprites/fireupsheet.bmp", keyedLoadMode, 20, 20, 17, 0},
};

constexpr int32_t layerWidth = 640;
constexpr int32_t layerHeight = 215;
constexpr int32_t overlayWidth = 320;

struct LayerFile {
  int32_t sprite;
  float speed;
};

// Far, middle and near, each faster than the one behind it.
constexpr LayerFile layerFiles[] = {
    {SpriteId::FarLayer, 0.8f}, {SpriteId::MiddleLayer, 1.0f}, {SpriteId::NearLayer, 1.2f}};

// What sets one level apart from the others; levels without an overlay have none.
struct LevelFiles {
  const char* highScores;
  const char* backgrounds[3];
  const char* overlay;
  float overlaySpeed;
};

constexpr LevelFiles levelFiles[] = {
    {highScoresPaths[0],
     {"backgrounds/forest1.bmp", "backgrounds/forest2.bmp", "backgrounds/forest3.bmp"},
     "backgrounds/rays1.png",
     0.0f},
    {highScoresPaths[1],
     {"backgrounds/ruin1.bmp", "backgrounds/ruin2.bmp", "backgrounds/ruin3.bmp"},
     nullptr,
     0.0f},
    {highScoresPaths[2],
     {"backgrounds/city1.bmp", "backgrounds/city2.bmp", "backgrounds/city3.bmp"},
     "backgrounds/fog1.png",
     2.0f},
    {highScoresPaths[3],
     {"backgrounds/mountains1.bmp", "backgrounds/mountains2.bmp", "backgrounds/mountains3.bmp"},
     nullptr,
     0.0f},
};

// The loading messages are shown opaque: the screen before them has faded the
// back buffer out, and at its alpha of 0 the message would never be seen.
void showMessage(const GameApp& app, const char* message) {
  clearToBlack(app.backBuffer);
  drawText(app, app.backBuffer, message, 0, 0, 255, 255, 255);
  SDL_SetAlpha(app.backBuffer, SDL_SRCALPHA, 255);
  presentFrame(app.backBuffer);
}

void loadSheets(LevelContext& context, const SheetFile* first, const SheetFile* end) {
  for (const SheetFile* file = first; file != end; ++file) {
    loadSpriteSheet(context, file->slot, file->path, file->loadMode, keyRed, keyGreen, keyBlue, file->frameWidth,
                    file->frameHeight);
    SpriteSheet& sheet = *context.sheets[file->slot];
    if (file->pad != 0) setSheetPadding(sheet, file->pad);
    if (file->frameCount != 0) sheet.frameCount = file->frameCount;
  }
}

void loadBackgrounds(LevelContext& context, const LevelFiles& files) {
  for (int layer = 0; layer < 3; ++layer) {
    const LayerFile& layerFile = layerFiles[layer];
    loadSpriteSheet(context, layerFile.sprite, files.backgrounds[layer], keyedLoadMode, keyRed, keyGreen, keyBlue,
                    layerWidth, layerHeight);
    context.layers[layer] = new BackgroundLayer{layerFile.sprite, layerFile.speed, layerWidth, 0.0f};
  }
  if (files.overlay == nullptr) return;
  loadSpriteSheet(context, SpriteId::Overlay, files.overlay, alphaLoadMode, keyRed, keyGreen, keyBlue, overlayWidth,
                  layerHeight);
  context.overlay = new BackgroundLayer{SpriteId::Overlay, files.overlaySpeed, overlayWidth, 0.0f};
}

struct LevelRelease {
  void operator()(LevelContext* context) const {
    releaseLevelContext(*context);
    delete context;
  }
};

}  // namespace

// Levels are numbered 1 to 4, as the level select offers them.
int32_t runLevel(GameApp& app, int32_t level) {
  const LevelFiles& files = levelFiles[level - 1];
  showMessage(app, "Level initialisation started...");
  currentLevel = level;
  const std::unique_ptr<LevelContext, LevelRelease> context(new LevelContext{});
  initLevelContext(*context, app.backBuffer, app.font);
  std::copy(std::begin(app.playerName), std::end(app.playerName), context->playerName);
  loadHighScores(context->highScores, files.highScores);
  loadSheets(*context, std::begin(enemySheets), std::end(enemySheets));
  highScoreScreen(*context);
  if (quitRequested()) return attemptAbandoned;
  showMessage(app, "Loading...");
  loadSheets(*context, std::begin(otherSheets), std::end(otherSheets));
  loadBackgrounds(*context, files);
  buildLevelScript(*context->script, level);
  const int32_t outcome = runLevelLoop(*context, app.progress[level]);
  // An attempt abandoned by closing the game leaves its table as it was.
  if (quitRequested()) return attemptAbandoned;
  saveHighScores(context->highScores, files.highScores);
  highScoreScreen(*context);
  return outcome;
}
