#pragma once
#include <SDL/SDL.h>

#include <cstdint>

struct LevelContext;
struct VisibleRuns;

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

// One image cut into a grid of equal cells, ten to a row, one cell per frame.
struct SpriteSheet {
  SDL_Surface* surface;
  int32_t frameWidth, frameHeight;
  int32_t frameCount;
  float padLeft, padRight, padTop, padBottom;
  SDL_Rect sourceRect;
  SDL_Rect destRect;
  int32_t cellWidth, cellHeight;
  // The visible runs of the image's rows, owned; null when the image has none.
  VisibleRuns* runs;
};

// Load modes: an opaque image keyed by a colour, or an image with its own alpha.
constexpr int32_t keyedLoadMode = 1;
constexpr int32_t alphaLoadMode = 3;

void loadSpriteSheet(LevelContext& context, int32_t slot, const char* path, int32_t loadMode, int32_t keyRed,
                     int32_t keyGreen, int32_t keyBlue, int32_t frameWidth, int32_t frameHeight);
void setSheetPadding(SpriteSheet& sheet, float pad);
void drawFrame(SpriteSheet* sheet, float x, float y, int32_t frame, SDL_Surface* target);
void releaseSpriteSheet(SpriteSheet* sheet);
