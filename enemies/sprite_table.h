#pragma once
// Every picture of a level, named by its SpriteId, and one row for each sheet the
// game ships: its picture file, its hit-flash picture, its frame size, frame count
// and load mode. The level set-up loads from this table, actors animate by it, and
// the asset generator and the tests read it; a new picture is one more row.
#include <cstdint>

// Slot numbers of the level's sprite sheets; every picture of a level is named by one.
namespace SpriteId {
enum : int32_t {
  Avatar = 1,
  AvatarFlash = 2,
  Snake = 3,
  SnakeFlash = 4,
  PlayerShot = 5,
  EnemyShot = 6,
  SmallExplosion = 7,
  LargeExplosion = 8,
  SmartBomb = 27,
  Heart = 29,
  Bomb = 30,
  FarLayer = 41,
  MiddleLayer = 42,
  Dragon = 43,
  DragonFlash = 44,
  BossBody = 45,
  BossBodyFlash = 46,
  BossArms = 47,
  BossArmsFlash = 48,
  Bloodfish = 51,
  BloodfishFlash = 52,
  Giro = 53,
  GiroFlash = 54,
  Bubble = 55,
  BubbleFlash = 56,
  HealthUp = 61,
  Points500 = 62,
  Points100 = 63,
  BombUp = 64,
  FireUp = 65,
  Overlay = 66,
  NearLayer = 80,
};
}  // namespace SpriteId

constexpr int sheetSlotCount = 100;

// Load modes: an opaque image keyed by a colour, or an image with its own alpha.
constexpr int32_t keyedLoadMode = 1;
constexpr int32_t alphaLoadMode = 3;

// Keyed pictures show this colour where they are transparent.
struct KeyColour {
  int32_t red, green, blue;
};
inline constexpr KeyColour sheetKeyColour{254, 102, 254};

// When the level set-up loads a sheet: the craft before the level's high-score
// table is first shown, everything else behind the "Loading..." message.
enum class LoadStage { BeforeHighScores, AfterHighScores };

// How an actor showing the sheet moves through its frames: craft and pick-ups
// loop over the whole sheet; everything else is still, or counts its own frames
// (explosions and the Avatar).
enum class ActorFrames { Still, Loop };

struct SheetRow {
  int32_t slot;
  const char* file;
  // The same frames in white, loaded into the next slot; null for none.
  const char* flashFile;
  int32_t loadMode;
  int32_t frameWidth, frameHeight;
  int32_t frameCount;  // 0 for a sheet of one picture
  int32_t pad;         // transparent margin on every side of each cell
  LoadStage stage;
  ActorFrames actorFrames;
};

// In the order the level set-up loads them. The three background layers and the
// overlay are the level's own pictures (level/run_level.cpp).
inline constexpr SheetRow sheetTable[] = {
    // clang-format off
    // slot                     file                           hit flash                     mode           frame    frames pad  stage                         actor
    {SpriteId::Snake,          "sprites/snakeanim1.bmp",     "sprites/saucer_white.bmp",   keyedLoadMode, 45, 20,  20,  0, LoadStage::BeforeHighScores, ActorFrames::Loop},
    {SpriteId::Bloodfish,      "sprites/bloodfishsheet.bmp", "sprites/classic_white.bmp",  keyedLoadMode, 45, 20,   9,  0, LoadStage::BeforeHighScores, ActorFrames::Loop},
    {SpriteId::Giro,           "sprites/girosheet1.bmp",     "sprites/giro_white.bmp",     keyedLoadMode, 45, 20,   4,  0, LoadStage::BeforeHighScores, ActorFrames::Loop},
    {SpriteId::Bubble,         "sprites/bubblesheet.bmp",    "sprites/bubble_white.bmp",   keyedLoadMode, 45, 20,   6,  0, LoadStage::BeforeHighScores, ActorFrames::Loop},
    {SpriteId::Dragon,         "sprites/dragonsheet1.bmp",   "sprites/dragon2_white.bmp",  keyedLoadMode, 90, 40,  30,  0, LoadStage::BeforeHighScores, ActorFrames::Loop},
    {SpriteId::Avatar,         "sprites/avsheet1.bmp",       "sprites/invavatar.bmp",      keyedLoadMode, 45, 20,   6,  0, LoadStage::AfterHighScores,  ActorFrames::Still},
    {SpriteId::PlayerShot,     "sprites/goodbullet.png",     nullptr,                      alphaLoadMode, 10, 10,   0, 20, LoadStage::AfterHighScores,  ActorFrames::Still},
    {SpriteId::EnemyShot,      "sprites/badbullet.png",      nullptr,                      alphaLoadMode, 10, 10,   0, 20, LoadStage::AfterHighScores,  ActorFrames::Still},
    {SpriteId::SmallExplosion, "sprites/exp1.png",           nullptr,                      alphaLoadMode, 20, 20,  20, 40, LoadStage::AfterHighScores,  ActorFrames::Still},
    {SpriteId::LargeExplosion, "sprites/newexp2.png",        nullptr,                      alphaLoadMode, 20, 20,  30, 65, LoadStage::AfterHighScores,  ActorFrames::Still},
    {SpriteId::SmartBomb,      "sprites/smartbomb.bmp",      nullptr,                      keyedLoadMode, 10, 215,  0,  0, LoadStage::AfterHighScores,  ActorFrames::Still},
    {SpriteId::Heart,          "sprites/heart.bmp",          nullptr,                      keyedLoadMode, 20, 20,   0,  0, LoadStage::AfterHighScores,  ActorFrames::Still},
    {SpriteId::Bomb,           "sprites/bomb.bmp",           nullptr,                      keyedLoadMode, 20, 20,   0,  0, LoadStage::AfterHighScores,  ActorFrames::Still},
    {SpriteId::BossBody,       "sprites/body_1.bmp",         "sprites/boss1white.bmp",     keyedLoadMode, 50, 215,  0,  0, LoadStage::AfterHighScores,  ActorFrames::Still},
    {SpriteId::BossArms,       "sprites/bossarms.bmp",       "sprites/boss2white.bmp",     keyedLoadMode, 90, 40,  32,  0, LoadStage::AfterHighScores,  ActorFrames::Loop},
    {SpriteId::HealthUp,       "sprites/healthupsheet.bmp",  nullptr,                      keyedLoadMode, 20, 20,  17,  0, LoadStage::AfterHighScores,  ActorFrames::Loop},
    {SpriteId::Points500,      "sprites/P_500sheet.bmp",     nullptr,                      keyedLoadMode, 20, 20,  17,  0, LoadStage::AfterHighScores,  ActorFrames::Loop},
    {SpriteId::Points100,      "sprites/P_100sheet.bmp",     nullptr,                      keyedLoadMode, 20, 20,  17,  0, LoadStage::AfterHighScores,  ActorFrames::Loop},
    {SpriteId::BombUp,         "sprites/bombupsheet.bmp",    nullptr,                      keyedLoadMode, 20, 20,  17,  0, LoadStage::AfterHighScores,  ActorFrames::Loop},
    {SpriteId::FireUp,         "sprites/fireupsheet.bmp",    nullptr,                      keyedLoadMode, 20, 20,  17,  0, LoadStage::AfterHighScores,  ActorFrames::Loop},
    // clang-format on
};

// The row of the sheet in `slot`, or null for a slot the table does not fill
// (a hit-flash slot, a background, an empty slot).
constexpr const SheetRow* sheetRowOf(int32_t slot) {
  for (const SheetRow& row : sheetTable) {
    if (row.slot == slot) return &row;
  }
  return nullptr;
}

// Every row, and its hit flash in the next slot, fills a slot of its own.
constexpr bool everySheetHasASlotOfItsOwn() {
  bool taken[sheetSlotCount] = {};
  for (const SheetRow& row : sheetTable) {
    const int32_t last = row.flashFile != nullptr ? row.slot + 1 : row.slot;
    if (row.slot < 0 || last >= sheetSlotCount) return false;
    for (int32_t slot = row.slot; slot <= last; ++slot) {
      if (taken[slot]) return false;
      taken[slot] = true;
    }
  }
  return true;
}
static_assert(everySheetHasASlotOfItsOwn(), "two sheets share a sprite slot, or a slot lies outside the table");
