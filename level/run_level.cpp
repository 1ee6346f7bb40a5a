#include "level/run_level.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "app/game_app.h"
#include "enemies/level_scripts.h"
#include "gameplay/game_loop.h"
#include "level/level_context.h"
#include "platform/events.h"
#include "present/screen.h"

namespace {

// Every sheet is loaded with the key colour; pictures with their own alpha ignore it.
constexpr int32_t keyRed = sheetKeyColour.red, keyGreen = sheetKeyColour.green, keyBlue = sheetKeyColour.blue;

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

void loadSheet(LevelContext& context, int32_t slot, const char* path, const SheetRow& row) {
  loadSpriteSheet(context, slot, path, row.loadMode, keyRed, keyGreen, keyBlue, row.frameWidth, row.frameHeight);
}

void loadSheets(LevelContext& context, LoadStage stage) {
  for (const SheetRow& row : sheetTable) {
    if (row.stage != stage) continue;
    loadSheet(context, row.slot, row.file, row);
    SpriteSheet& sheet = *context.sheets[row.slot];
    if (row.pad != 0) setSheetPadding(sheet, static_cast<float>(row.pad));
    if (row.frameCount != 0) sheet.frameCount = row.frameCount;
    if (row.flashFile != nullptr) loadSheet(context, row.slot + 1, row.flashFile, row);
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
  loadSheets(*context, LoadStage::BeforeHighScores);
  highScoreScreen(*context);
  if (quitRequested()) return attemptAbandoned;
  showMessage(app, "Loading...");
  loadSheets(*context, LoadStage::AfterHighScores);
  loadBackgrounds(*context, files);
  buildLevelScript(*context->script, level);
  const int32_t outcome = runLevelLoop(*context, app.progress[level]);
  // An attempt abandoned by closing the game leaves its table as it was.
  if (quitRequested()) return attemptAbandoned;
  saveHighScores(context->highScores, files.highScores);
  highScoreScreen(*context);
  return outcome;
}
