#pragma once
// Every picture of the game, written under the runtime directory and kept for
// the contact sheet.
#include <cstdint>
#include <string>
#include <vector>

#include "enemies/sprite_table.h"
#include "tools/raster.h"
#include "tools/sprite_sheet.h"

struct ShownPicture {
  std::string name;
  Canvas view;
};

struct PictureShelf {
  std::string directory;
  std::vector<ShownPicture> shown;
  std::vector<std::string> failed;  // files that could not be written
};

void saveKeyed(PictureShelf& shelf, const std::string& name, const Canvas& canvas, bool dither = false);
void saveOpaque(PictureShelf& shelf, const std::string& name, const Canvas& canvas);
void saveAlpha(PictureShelf& shelf, const std::string& name, const Canvas& canvas);
// The sheet of sprite slot `slot` as the game's sheet table describes it (file,
// frame size, frames, pad, keyed or with alpha), with its white hit-flash
// picture where the table names one.
void saveSheet(PictureShelf& shelf, int32_t slot, const FrameArtist& artist);

// The artists, by family.
void makeCraftSprites(PictureShelf& shelf);
void makeEffectSprites(PictureShelf& shelf);
void makePickUpSprites(PictureShelf& shelf);
void makeBackgrounds(PictureShelf& shelf);
void makeTitlePictures(PictureShelf& shelf, const std::string& fontPath);

// Frame artists the title picture reuses.
FrameArtist avatarArtist();
FrameArtist snakeArtist();
FrameArtist dragonArtist();
FrameArtist giroArtist();
FrameArtist bloodfishArtist();
FrameArtist playerShotArtist();
FrameArtist enemyShotArtist();
FrameArtist smallExplosionArtist();
FrameArtist pickUpArtist(int kind);
// The three layers of a level's backdrop, far to near.
std::vector<Canvas> levelLayers(int level);
