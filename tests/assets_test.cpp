// The generated assets, read back through the game's own loaders: every picture
// at its exact size with its transparency where the game expects it, every
// sound in the mixer's own format, every tune long enough, and the generator
// writing the same bytes every time.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "enemies/sprite_table.h"
#include "present/image.h"
#include "support/folder_tree.h"
#include "support/work_dir.h"

namespace {

// The folder arrives as a macro from the build, and asset names are joined to it with a slash, so
// they are written relative, such as "sprites/splash1.bmp".
const std::string assetDir = VORTEEL_ASSET_DIR;

std::string assetPath(const std::string& name) { return assetDir + "/" + name; }

// ---- Pictures

// One picture file of a sheet, as the game cuts it.
struct SheetPicture {
  const char* file;
  // Also picks the loader: 1 goes through loadImage, and the other sheets through
  // loadImageWithAlpha.
  int mode;  // 1 keyed, 3 alpha
  // The frame size leaves out the padding, which is added on all four sides of each cell. A frame
  // count of 0 means a single picture.
  int frameWidth, frameHeight, pad, frames;
};

// Padding counts twice, once for each side: a frame 45 wide with a pad of 2 takes a cell 49 wide.
int cellWidthOf(const SheetPicture& row) { return row.frameWidth + 2 * row.pad; }
int cellHeightOf(const SheetPicture& row) { return row.frameHeight + 2 * row.pad; }
// Raises a count of 0 to 1, so that a single picture still has one cell to measure and the loops
// over cells visit it once.
int cellsOf(const SheetPicture& row) { return std::max(1, row.frames); }

// Every sheet of the game's table, and each hit-flash picture as a sheet of one
// cell of the same frame size.
std::vector<SheetPicture> shippedSheets() {
  std::vector<SheetPicture> pictures;
  for (const SheetRow& row : sheetTable) {
    pictures.push_back({row.file, row.loadMode, row.frameWidth, row.frameHeight, row.pad, row.frameCount});
    // A flash picture shares its sheet's loader and frame size but has no padding and no further
    // frames, hence the two zeros.
    if (row.flashFile != nullptr) pictures.push_back({row.flashFile, row.loadMode, row.frameWidth, row.frameHeight, 0, 0});
  }
  return pictures;
}

// Built once before the tests run. Its size also enters the number of files expected from the
// generator at the end, so a new table row raises that count by itself.
const std::vector<SheetPicture> sheets = shippedSheets();

// A layer number from 1 to 3 and ".bmp" are appended to each stem, as in
// "backgrounds/forest1.bmp", which makes 12 files.
const char* const levelStems[] = {"backgrounds/forest", "backgrounds/ruin", "backgrounds/city", "backgrounds/mountains"};

// Video for the loaders, which convert to the display format.
class AssetPictures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // A video mode must be set before a surface can be converted to the display format. Its 16-bit
    // depth also means that colours may be compared after rounding.
    SDL_SetVideoMode(320, 240, 16, 0);
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// Owns one loaded surface and frees it when the scope ends, even when an ASSERT leaves the test
// early. A failed load may be wrapped too, because SDL_FreeSurface accepts null. Copying is
// forbidden since two owners would free the same surface twice.
struct Loaded {
  SDL_Surface* surface;
  explicit Loaded(SDL_Surface* loaded) : surface(loaded) {}
  ~Loaded() { SDL_FreeSurface(surface); }
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
};

// Returns the raw pixel value in the surface's own format, for 2, 3 or 4 bytes per pixel. Rows are
// stepped by pitch, which may exceed width times pixel size. The coordinates are not checked, so
// callers must stay inside the surface.
Uint32 pixelOf(SDL_Surface* surface, int x, int y) {
  const Uint8* at = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * surface->format->BytesPerPixel;
  switch (surface->format->BytesPerPixel) {
    case 2: return *reinterpret_cast<const Uint16*>(at);
    case 4: return *reinterpret_cast<const Uint32*>(at);
    default: return static_cast<Uint32>(at[0] | (at[1] << 8) | (at[2] << 16));
  }
}

// The alpha value comes back in the field named unused, the fourth byte of SDL_Color. For a
// surface without an alpha channel SDL_GetRGBA reports 255 there.
SDL_Color colourOf(SDL_Surface* surface, int x, int y) {
  SDL_Color colour{0, 0, 0, 0};
  SDL_GetRGBA(pixelOf(surface, x, y), surface->format, &colour.r, &colour.g, &colour.b, &colour.unused);
  return colour;
}

// The key colour is mapped through the same format as the pixel, so both have lost the same low
// bits. With 5-6-5 bits it becomes 31, 25, 31, and a near neighbour such as 255, 103, 255 counts
// as the key as well.
bool isKey(SDL_Surface* surface, int x, int y) { return pixelOf(surface, x, y) == SDL_MapRGB(surface->format, 254, 102, 254); }

struct Cell {
  int left, top, width, height;
};

// Cells run left to right in rows of ten. Frame 23 sits in column 3 of row 2, so with cells 49
// wide its left edge is at 147.
Cell cellOf(const SheetPicture& row, int frame) {
  return {(frame % 10) * cellWidthOf(row), (frame / 10) * cellHeightOf(row), cellWidthOf(row), cellHeightOf(row)};
}

// Counts the edge pixels for which the test holds, handing it surface coordinates rather than cell
// ones. The cell must be at least two pixels wide and high, or its single row or column would be
// counted twice.
template <typename Test>
int countBorder(const Cell& cell, Test test) {
  int count = 0;
  for (int x = cell.left; x < cell.left + cell.width; ++x) {
    count += test(x, cell.top) + test(x, cell.top + cell.height - 1);
  }
  // Starts one row down and stops one row short, because the first loop already took the corners.
  // A cell of 49 by 24 gives 98 + 44 = 142 pixels.
  for (int y = cell.top + 1; y < cell.top + cell.height - 1; ++y) {
    count += test(cell.left, y) + test(cell.left + cell.width - 1, y);
  }
  return count;
}

// Covers the whole cell, its border included, and also passes surface coordinates to the test.
template <typename Test>
int countInside(const Cell& cell, Test test) {
  int count = 0;
  for (int y = cell.top; y < cell.top + cell.height; ++y) {
    for (int x = cell.left; x < cell.left + cell.width; ++x) count += test(x, y);
  }
  return count;
}

TEST_F(AssetPictures, EverySheetLoadsAtTheSizeOfItsGrid) {
  for (const SheetPicture& row : sheets) {
    SCOPED_TRACE(row.file);
    const Loaded picture(row.mode == 1 ? loadImage(assetPath(row.file).c_str())
                                       : loadImageWithAlpha(assetPath(row.file).c_str()));
    ASSERT_NE(picture.surface, nullptr);
    // A sheet of fewer than ten frames is only as wide as its frames: 7 frames give 7 cells, 23
    // frames give 10.
    EXPECT_EQ(picture.surface->w, cellWidthOf(row) * std::min(10, cellsOf(row)));
    // Adding 9 before dividing rounds the number of rows up: 10 frames need 1 row, 11 need 2 and
    // 23 need 3.
    EXPECT_EQ(picture.surface->h, cellHeightOf(row) * ((cellsOf(row) + 9) / 10));
  }
}

TEST_F(AssetPictures, EveryKeyedCellHoldsAPictureFramedByTheKeyColour) {
  for (const SheetPicture& row : sheets) {
    // Alpha sheets carry their transparency in the alpha channel and are checked by a test of
    // their own.
    if (row.mode != 1) continue;
    SCOPED_TRACE(row.file);
    const Loaded picture(loadImage(assetPath(row.file).c_str()));
    ASSERT_NE(picture.surface, nullptr);
    SDL_Surface* surface = picture.surface;
    for (int frame = 0; frame < cellsOf(row); ++frame) {
      SCOPED_TRACE(frame);
      const Cell cell = cellOf(row, frame);
      // More than a tenth of the cell must be picture, so an empty cell or a few stray pixels
      // fail. A cell of 20 by 20 needs at least 41.
      EXPECT_GT(countInside(cell, [surface](int x, int y) { return !isKey(surface, x, y); }), cell.width * cell.height / 10);
      // One key pixel on the edge is enough here, since a picture may touch its border in places.
      EXPECT_GT(countBorder(cell, [surface](int x, int y) { return isKey(surface, x, y); }), 0);
    }
  }
}

TEST_F(AssetPictures, AnimatedKeyedSheetsShowADifferentPictureInEveryFrame) {
  for (const SheetPicture& row : sheets) {
    if (row.mode != 1 || row.frames < 2) continue;
    SCOPED_TRACE(row.file);
    const Loaded picture(loadImage(assetPath(row.file).c_str()));
    ASSERT_NE(picture.surface, nullptr);
    // Starts at 1 because each frame is compared with the one before it. Frames further apart may
    // repeat, as a swing back and forth would.
    for (int frame = 1; frame < row.frames; ++frame) {
      const Cell previous = cellOf(row, frame - 1);
      const Cell current = cellOf(row, frame);
      int differing = 0;
      for (int y = 0; y < current.height; ++y) {
        for (int x = 0; x < current.width; ++x) {
          // Both pixels are taken at the same offset within their cells and come from one surface,
          // so raw values can be compared directly.
          differing += pixelOf(picture.surface, previous.left + x, previous.top + y) !=
                       pixelOf(picture.surface, current.left + x, current.top + y);
        }
      }
      EXPECT_GT(differing, 0) << "frame " << frame << " repeats the one before";
    }
  }
}

TEST_F(AssetPictures, EveryHitFlashIsTheFirstFrameInWhite) {
  std::vector<std::pair<const char*, const char*>> pairs;
  for (const SheetRow& row : sheetTable) {
    if (row.flashFile != nullptr) pairs.emplace_back(row.file, row.flashFile);
  }
  // Without a pair the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(pairs.empty());
  for (const auto& [normal, flash] : pairs) {
    SCOPED_TRACE(flash);
    const Loaded base(loadImage(assetPath(normal).c_str()));
    const Loaded white(loadImage(assetPath(flash).c_str()));
    ASSERT_NE(base.surface, nullptr);
    ASSERT_NE(white.surface, nullptr);
    // White is mapped in the flash surface's format, because the raw values compared with it come
    // from that surface.
    const Uint32 whitePixel = SDL_MapRGB(white.surface->format, 255, 255, 255);
    int mismatches = 0;
    // The flash picture sets the bounds, so of a sheet with many frames only the top left part is
    // compared.
    for (int y = 0; y < white.surface->h; ++y) {
      for (int x = 0; x < white.surface->w; ++x) {
        const bool shown = !isKey(base.surface, x, y);
        // A pixel counts as a mismatch when it shows in just one of the two pictures, or when it
        // shows in both but is not pure white in the flash.
        mismatches += shown != !isKey(white.surface, x, y) || (shown && pixelOf(white.surface, x, y) != whitePixel);
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

TEST_F(AssetPictures, SoftSheetsFadeToNothingAtTheirCellEdges) {
  for (const SheetPicture& row : sheets) {
    if (row.mode != 3) continue;
    SCOPED_TRACE(row.file);
    const Loaded picture(loadImageWithAlpha(assetPath(row.file).c_str()));
    ASSERT_NE(picture.surface, nullptr);
    SDL_Surface* surface = picture.surface;
    for (int frame = 0; frame < cellsOf(row); ++frame) {
      const Cell cell = cellOf(row, frame);
      // Any alpha left on the border would draw the cell's square outline on the screen, so even a
      // value of 1 fails.
      EXPECT_EQ(countBorder(cell, [surface](int x, int y) { return colourOf(surface, x, y).unused != 0; }), 0)
          << "frame " << frame;
    }
    // Only the first frame must be nearly opaque in the middle, over 200 of 255. Later frames may
    // fade out.
    const Cell first = cellOf(row, 0);
    EXPECT_GT(colourOf(surface, first.left + first.width / 2, first.top + first.height / 2).unused, 200);
  }
}

TEST_F(AssetPictures, TheOverlaysAreSoftAndPartlyClear) {
  for (const char* file : {"backgrounds/rays1.png", "backgrounds/fog1.png"}) {
    SCOPED_TRACE(file);
    const Loaded picture(loadImageWithAlpha(assetPath(file).c_str()));
    ASSERT_NE(picture.surface, nullptr);
    EXPECT_EQ(picture.surface->w, 320);
    // The height matches the playfield, which starts 25 rows down a screen of 240.
    EXPECT_EQ(picture.surface->h, 215);
    SDL_Surface* surface = picture.surface;
    const Cell whole{0, 0, 320, 215};
    // The two counts bound the overlay from both sides: over 1000 pixels must show at all, and
    // more than half of the 68800 must have alpha below 160 so that the scene stays visible.
    EXPECT_GT(countInside(whole, [surface](int x, int y) { return colourOf(surface, x, y).unused > 0; }), 1000);
    EXPECT_GT(countInside(whole, [surface](int x, int y) { return colourOf(surface, x, y).unused < 160; }), 320 * 215 / 2);
  }
}

TEST_F(AssetPictures, TheFarLayerIsOpaqueAndTheNearerLayersLetItShowThrough) {
  for (const char* stem : levelStems) {
    for (int layer = 1; layer <= 3; ++layer) {
      const std::string file = std::string(stem) + std::to_string(layer) + ".bmp";
      SCOPED_TRACE(file);
      const Loaded picture(loadImage(assetPath(file).c_str()));
      ASSERT_NE(picture.surface, nullptr);
      EXPECT_EQ(picture.surface->w, 640);
      EXPECT_EQ(picture.surface->h, 215);
      SDL_Surface* surface = picture.surface;
      const int keyed = countInside({0, 0, 640, 215}, [surface](int x, int y) { return isKey(surface, x, y); });
      if (layer == 1) {
        // The far layer has to cover every pixel, so not one key pixel is allowed in it.
        EXPECT_EQ(keyed, 0);
      } else {
        // Of the 137600 pixels more than 27520 must be clear, so that the layers behind show, and
        // fewer than 130720, so that the layer holds a picture of its own.
        EXPECT_GT(keyed, 640 * 215 / 5);
        EXPECT_LT(keyed, 640 * 215 * 95 / 100);
      }
    }
  }
}

// Column 639 runs on into column 0 no less smoothly than any column into the next.
TEST_F(AssetPictures, EveryLayerWrapsWithoutASeam) {
  // Measures the jump between two columns as the mean over all rows of the summed red, green and
  // blue differences. Rows that differ by 10 in each channel give 30.
  auto columnStep = [](SDL_Surface* surface, int from, int to) {
    double sum = 0.0;
    for (int y = 0; y < surface->h; ++y) {
      const SDL_Color a = colourOf(surface, from, y);
      const SDL_Color b = colourOf(surface, to, y);
      sum += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    return sum / surface->h;
  };
  std::vector<std::string> files;
  for (const char* stem : levelStems) {
    for (int layer = 1; layer <= 3; ++layer) files.push_back(std::string(stem) + std::to_string(layer) + ".bmp");
  }
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const Loaded picture(loadImage(assetPath(file).c_str()));
    ASSERT_NE(picture.surface, nullptr);
    double largest = 0.0;
    // Takes the pairs from 0 and 1 up to 638 and 639. The wrapping pair is left out, as it is what
    // gets measured against them.
    for (int x = 0; x + 1 < picture.surface->w; ++x) largest = std::max(largest, columnStep(picture.surface, x, x + 1));
    EXPECT_LE(columnStep(picture.surface, 639, 0), largest);
    // The relative limit alone would let a seam pass in a layer that has a hard vertical edge
    // elsewhere, so a fixed limit holds as well.
    EXPECT_LT(columnStep(picture.surface, 639, 0), 40.0);
  }
}

TEST_F(AssetPictures, TheTitleAndInstructionsFillTheScreen) {
  for (const char* file : {"sprites/splash1.bmp", "backgrounds/inst1.bmp"}) {
    SCOPED_TRACE(file);
    const Loaded picture(loadImage(assetPath(file).c_str()));
    ASSERT_NE(picture.surface, nullptr);
    EXPECT_EQ(picture.surface->w, 320);
    EXPECT_EQ(picture.surface->h, 240);
    // Lettering: bright white text stands out on each picture.
    SDL_Surface* surface = picture.surface;
    EXPECT_GT(countInside({0, 0, 320, 240}, [surface](int x, int y) {
                const SDL_Color c = colourOf(surface, x, y);
                return c.r > 200 && c.g > 200 && c.b > 200;
              }),
              100);
  }
}

// ---- Sounds

const char* const soundFiles[] = {"avatar_gun",   "enemy_gun",     "avatar_explode", "enemy_explode",
                                  "double_fire",  "triple_fire",   "points_500",     "points_100",
                                  "health_pack",  "extra_bomb",    "smart_bomb",     "made_leaderboard",
                                  "toggle_sound", "affirm_sound"};

// The zeros remain when the file has no format chunk, so the checks on rate, channels and bits
// then fail.
struct Wav {
  int rate = 0, channels = 0, bits = 0;
  std::vector<int16_t> samples;
};

// Reads a little-endian number of up to 4 bytes by starting at its highest byte: C0 5D gives
// 0x5DC0, which is 24000. The cast to unsigned char keeps bytes of 0x80 and above from being
// sign-extended. The caller checks that the bytes are there.
uint32_t little(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return value;
}

Wav readWav(const std::string& path) {
  const std::string bytes = readFile(path);
  Wav wav;
  // The chunks begin after the 12 bytes of the RIFF header. Each has a 4-byte name and a 4-byte
  // size, so a rest shorter than 8 bytes ends the walk.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = little(bytes, at + 4, 4);
    if (id == "fmt ") {
      // Offsets count from the chunk's name: 8 bytes of chunk header, then 2 for the format tag
      // put the channel count at 10.
      wav.channels = static_cast<int>(little(bytes, at + 10, 2));
      wav.rate = static_cast<int>(little(bytes, at + 12, 4));
      wav.bits = static_cast<int>(little(bytes, at + 22, 2));
    } else if (id == "data") {
      // Stops at the declared size or at the end of the file, whichever comes first, so a
      // truncated file yields fewer samples. An odd last byte is dropped.
      for (size_t i = 0; i + 1 < size && at + 8 + i + 1 < bytes.size(); i += 2) {
        wav.samples.push_back(static_cast<int16_t>(little(bytes, at + 8 + i, 2)));
      }
    }
    // Chunks are padded to an even length that the size does not include: a size of 5 moves on by
    // 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return wav;
}

class AssetSounds : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The mixer converts what it loads to the format opened here, so this call must match the
    // format the effects are stored in. The result is kept for the tests to assert on.
    opened = Mix_OpenAudio(24000, AUDIO_S16LSB, 1, 128) == 0;
  }
  static void TearDownTestSuite() {
    // The mixer is closed only if it opened, and before the audio subsystem it uses is shut down.
    if (opened) Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  static bool opened;
};
bool AssetSounds::opened = false;

TEST_F(AssetSounds, EveryEffectIsInTheMixersOwnFormatAndLoadsUnchanged) {
  ASSERT_TRUE(opened);
  for (const char* name : soundFiles) {
    const std::string path = assetPath(std::string("sounds/gp2x/") + name + ".wav");
    SCOPED_TRACE(path);
    const Wav wav = readWav(path);
    EXPECT_EQ(wav.rate, 24000);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.bits, 16);
    // The final 1 makes SDL_mixer close the file stream itself.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    ASSERT_NE(chunk, nullptr);
    // Nothing resampled or converted: the chunk holds exactly the file's samples.
    EXPECT_EQ(chunk->alen, wav.samples.size() * 2);
    Mix_FreeChunk(chunk);
  }
}

TEST_F(AssetSounds, EveryEffectIsShortAudibleAndFreeOfClicks) {
  for (const char* name : soundFiles) {
    const std::string file = name;
    SCOPED_TRACE(file);
    const Wav wav = readWav(assetPath("sounds/gp2x/" + file + ".wav"));
    // Must come before front() and back(), which are undefined on an empty vector.
    ASSERT_FALSE(wav.samples.empty());
    const double seconds = static_cast<double>(wav.samples.size()) / 24000.0;
    // The explosions and the smart bomb may last up to 2.5 seconds, the other effects one.
    const bool long_allowed = file.find("explode") != std::string::npos || file == "smart_bomb";
    EXPECT_LT(seconds, long_allowed ? 2.5 : 1.0);
    int peak = 0;
    // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
    for (const int16_t sample : wav.samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_GT(peak, 32768 / 5) << "too quiet";
    EXPECT_LT(peak, 32767) << "clipped";
    // The first and last samples must lie within about one percent of full scale, because a jump
    // from or to silence is heard as a click.
    EXPECT_LT(std::abs(wav.samples.front()), 330);
    EXPECT_LT(std::abs(wav.samples.back()), 330);
  }
}

// ---- Music

const char* const tunes[] = {"music/gp2x/echohall.ogg", "music/gp2x/electro.ogg", "music/gp2x/vision.ogg",
                             "music/gp2x/mirrorimage.ogg", "music/trump.ogg"};

struct OggFacts {
  int channels = 0;
  uint32_t rate = 0;
  // Stays -1 when no page is found, which fails the length check.
  int64_t lastGranule = -1;
};

// Walks the Ogg pages: the first carries the Vorbis identification header, the
// last the total number of samples.
OggFacts readOgg(const std::string& path) {
  const std::string bytes = readFile(path);
  OggFacts facts;
  size_t at = 0;
  // A page header has 27 fixed bytes before its segment table. The walk ends at the first place
  // where no complete header with the page mark follows.
  while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
    const auto segments = static_cast<size_t>(static_cast<unsigned char>(bytes[at + 26]));
    size_t body = 0;
    // The body length is the sum of the segment table: entries 255 and 45 make 300 bytes, so the
    // next page starts 27 + 2 + 300 bytes on.
    for (size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(bytes[at + 27 + i]);
    const size_t start = at + 27 + segments;
    // The identification packet holds a type byte, "vorbis" and a 4-byte version, which puts the
    // channel count at offset 11 and the rate at 12.
    if (at == 0 && start + 16 <= bytes.size() && bytes.compare(start + 1, 6, "vorbis") == 0) {
      facts.channels = static_cast<unsigned char>(bytes[start + 11]);
      facts.rate = little(bytes, start + 12, 4);
    }
    // Joins two 32-bit halves into the page's 64-bit sample position. Each page overwrites the
    // value, so the last one is left at the end.
    facts.lastGranule = static_cast<int64_t>(little(bytes, at + 6, 4)) | (static_cast<int64_t>(little(bytes, at + 10, 4)) << 32);
    at = start + body;
  }
  return facts;
}

TEST_F(AssetSounds, EveryTuneLoadsAndPlaysForAtLeastFourMinutes) {
  ASSERT_TRUE(opened);
  for (const char* tune : tunes) {
    SCOPED_TRACE(tune);
    Mix_Music* music = Mix_LoadMUS(assetPath(tune).c_str());
    // A failed load does not end the pass, so the header facts of the same tune are still
    // reported.
    EXPECT_NE(music, nullptr);
    if (music != nullptr) Mix_FreeMusic(music);
    const OggFacts facts = readOgg(assetPath(tune));
    EXPECT_EQ(facts.channels, 1);
    EXPECT_EQ(facts.rate, 24000u);
    // Four minutes are 240 seconds of 24000 samples, 5760000 in all.
    EXPECT_GE(facts.lastGranule, 240 * 24000);
  }
}

// ---- The generator itself

std::vector<std::string> filesUnder(const std::string& root) {
  std::vector<std::string> files;
  for (const std::string& path : pathsUnder(root)) {
    // Cuts off the root and the slash after it, so the root must be passed without a trailing
    // slash. Folders are skipped.
    if (std::filesystem::is_regular_file(path)) files.push_back(path.substr(root.size() + 1));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A second run writes byte-identical files (the pictures, the sounds and one tune,
// to keep the test quick), and touches nothing but its own folders.
TEST(AssetGenerator, RunsAgainToTheSameBytesAndOnlyIntoItsOwnFolders) {
  const WorkDir work;
  const std::string tool = assetDir + "/../tools/vorteel_assets";
  // Paths are quoted for the shell in case they hold spaces. Only standard output is discarded, so
  // error messages still appear.
  const std::string command = "\"" + tool + "\" \"" + work.path + "/out\" \"" + assetPath("fonts/xirod.ttf") +
                              "\" - pictures sounds music/trump.ogg > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<std::string> made = filesUnder(work.path + "/out");
  // Every sheet and the title; 12 layers, 2 overlays and the instructions; 14 sounds; 1 tune.
  EXPECT_EQ(made.size(), sheets.size() + 1u + 15u + 14u + 1u);
  for (const std::string& file : made) {
    SCOPED_TRACE(file);
    const std::string folder = file.substr(0, file.find('/'));
    EXPECT_TRUE(folder == "sprites" || folder == "backgrounds" || folder == "sounds" || folder == "music");
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
    EXPECT_TRUE(readFile(work.path + "/out/" + file) == readFile(assetPath(file)));
  }
  // The loop above sees regular files only, so an empty folder made by the generator would be
  // noticed just here.
  for (const char* forbidden : {"profiles", "records", "fonts"}) {
    EXPECT_FALSE(fileExists(work.path + "/out/" + forbidden)) << forbidden;
  }
}

}  // namespace
