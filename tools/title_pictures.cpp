// The title picture (the game's name over a scene of play) and the instructions
// picture (the goal, the prizes, the controls of both machines, how to go on).
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art.h"
#include "tools/lettering.h"
#include "tools/pictures.h"

namespace {

constexpr int screenWidth = 320;
constexpr int screenHeight = 240;
constexpr int hudHeight = 25;

// Both pictures print this same line, so a change of wording here alters the two together.
const char* const advanceLine = "Press Space (PC) or B (GP2X).";

// Each call starts on a fresh cell, so nothing carries over from one frame to the next. The size
// passed in has to suit the artist, as the cell is all it gets to draw on.
Canvas frameOf(const FrameArtist& artist, int width, int height, int frame) {
  Canvas cell = makeCanvas(width, height);
  artist(cell, frame);
  return cell;
}

// A keyed sprite as the game shows it: hard-edged.
Canvas hardEdged(Canvas sprite) {
  // An alpha of exactly 0.5 becomes opaque and 0.49 becomes clear. The sprite arrives by value, so
  // the caller's copy keeps its soft edges.
  for (Colour& pixel : sprite.pixels) pixel.a = pixel.a >= 0.5f ? 1.0f : 0.0f;
  return sprite;
}

void place(Canvas& canvas, const Canvas& sprite, int x, int y, int enlargement = 1) {
  composite(canvas, enlargement > 1 ? enlarge(sprite, enlargement) : sprite, x, y);
}

// Stacks the level's layers from first to last, each shifted a little further than the one before
// to give depth. With scroll 140 the first three offsets are 112, 140 and 168. The list of layers
// must not be empty, since the backdrop colour is the first layer's top left pixel.
Canvas levelScene(int level, int scroll) {
  const std::vector<Canvas> layers = levelLayers(level);
  Canvas scene = makeCanvas(screenWidth, screenHeight, pixelAt(layers[0], 0, 0));
  for (size_t i = 0; i < layers.size(); ++i) {
    const int offset = static_cast<int>(static_cast<float>(scroll) * (0.8f + 0.2f * static_cast<float>(i)));
    Canvas window = makeCanvas(screenWidth, layers[i].height);
    for (int y = 0; y < window.height; ++y) {
      for (int x = 0; x < window.width; ++x) {
        // The remainder wraps a layer round when the window runs past its right edge. This relies
        // on scroll being zero or more, as a negative column would give a negative remainder.
        Colour pixel = pixelAt(layers[i], (x + offset) % layers[i].width, y);
        // The first layer keeps its own alpha; those above it are cut to fully opaque or fully
        // clear, like the sprites.
        if (i > 0) pixel.a = pixel.a >= 0.5f ? 1.0f : 0.0f;
        window.pixels[static_cast<size_t>(y * window.width + x)] = pixel;
      }
    }
    // Layers start below the top 25 rows, which keep the plain backdrop colour.
    composite(scene, window, 0, hudHeight);
  }
  return scene;
}

// Blends a near-black blue over the rows from top up to, but not including, bottom. Rows outside
// the canvas are clamped away, and a larger amount leaves less of the scene showing.
void darken(Canvas& canvas, int top, int bottom, float amount) {
  for (int y = std::max(0, top); y < std::min(canvas.height, bottom); ++y) {
    for (int x = 0; x < canvas.width; ++x) blendPixel(canvas, x, y, rgb(4, 4, 16, amount));
  }
}

Canvas titlePicture(const std::string& fontPath) {
  Canvas canvas = levelScene(3, 140);
  darken(canvas, 0, screenHeight, 0.25f);
  // A second shade fades out downwards behind the title: strength 0.6 at row 0, 0.3 at row 40 and
  // almost nothing at row 79.
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < screenWidth; ++x) blendPixel(canvas, x, y, rgb(4, 4, 20, 0.6f * (1.0f - static_cast<float>(y) / 80.0f)));
  }
  // From here later sprites cover earlier ones. The explosion and the shots skip hardEdged and so
  // keep their soft edges.
  place(canvas, frameOf(smallExplosionArtist(), 100, 100, 7), 196, 78);
  place(canvas, hardEdged(frameOf(dragonArtist(), 90, 40, 4)), 214, 176);
  place(canvas, hardEdged(frameOf(snakeArtist(), 45, 20, 3)), 262, 112);
  place(canvas, hardEdged(frameOf(giroArtist(), 45, 20, 1)), 240, 146);
  place(canvas, hardEdged(frameOf(bloodfishArtist(), 45, 20, 2)), 268, 84);
  place(canvas, frameOf(enemyShotArtist(), 50, 50, 0), 170, 122);
  place(canvas, frameOf(enemyShotArtist(), 50, 50, 0), 190, 150);
  // Three shots in a row, at x 118, 152 and 186.
  for (int shot = 0; shot < 3; ++shot) place(canvas, frameOf(playerShotArtist(), 50, 50, 0), 118 + shot * 34, 118);
  // Edges are hardened before the doubling, so the 45 by 20 cell becomes 90 by 40 with its pixels
  // already cut.
  place(canvas, hardEdged(frameOf(avatarArtist(), 45, 20, 1)), 24, 125, 2);

  const Lettering big(fontPath, 46);
  const Lettering small(fontPath, 10);
  const TextStyle titleStyle{verticalGradient(rgb(255, 255, 255), rgb(120, 230, 255), rgb(30, 110, 230), 22.0f, 62.0f),
                             rgb(8, 10, 40), 2, rgb(0, 0, 0, 0.7f)};
  // The halo goes from the widest pass to the narrowest, with widths 6, 4 and 2. It has to come
  // before the real title, which is lettered at the same spot and must end up on top.
  for (int spread = 3; spread >= 1; --spread) {
    const TextStyle halo{[](float, float) { return rgb(60, 180, 255); }, rgb(60, 160, 255, 0.12f), spread * 2, rgb(0, 0, 0, 0)};
    letterCentred(canvas, big, "VORTEEL", screenWidth / 2, 14, halo);
  }
  letterCentred(canvas, big, "VORTEEL", screenWidth / 2, 14, titleStyle);
  const TextStyle plain{[](float, float) { return rgb(255, 255, 255); }, rgb(0, 0, 0, 0.85f), 1, rgb(0, 0, 0, 0)};
  letterCentred(canvas, small, advanceLine, screenWidth / 2, 218, plain);
  return canvas;
}

// One line of the controls table; the fields follow the order of its columns.
struct ControlRow {
  const char* action;
  const char* keyboard;
  const char* console;
};

Canvas instructionsPicture(const std::string& fontPath) {
  Canvas canvas = levelScene(4, 60);
  // Far darker than the title's 0.25, because small text covers nearly the whole picture.
  darken(canvas, 0, screenHeight, 0.78f);
  const Lettering heading(fontPath, 16);
  const Lettering body(fontPath, 10);
  const Lettering table(fontPath, 9);
  const TextStyle white{[](float, float) { return rgb(255, 255, 255); }, rgb(0, 0, 0, 0.8f), 1, rgb(0, 0, 0, 0)};
  const TextStyle gold{[](float, float) { return rgb(255, 220, 110); }, rgb(0, 0, 0, 0.8f), 1, rgb(0, 0, 0, 0)};
  const TextStyle cyan{[](float, float) { return rgb(130, 230, 255); }, rgb(0, 0, 0, 0.8f), 1, rgb(0, 0, 0, 0)};
  const TextStyle headingStyle{verticalGradient(rgb(255, 255, 255), rgb(140, 230, 255), rgb(60, 140, 240), 4.0f, 22.0f),
                               rgb(8, 10, 40), 1, rgb(0, 0, 0, 0.6f)};

  letterCentred(canvas, heading, "HOW TO PLAY", screenWidth / 2, 4, headingStyle);
  letterCentred(canvas, body, "Clear all 22 waves and beat the boss.", screenWidth / 2, 28, white);
  letterCentred(canvas, body, "Dodge their fire. Collect the prizes:", screenWidth / 2, 41, white);

  const char* prizes[] = {"Health", "500", "100", "Bomb", "Fire"};
  // Kinds count from 1 but the labels from 0, hence kind - 1. Five cells of 64 pixels fill the 320
  // across, with centres at 32, 96, 160, 224 and 288; taking off 10 centres the 20 pixel sprite.
  for (int kind = 1; kind <= 5; ++kind) {
    const int centre = 32 + (kind - 1) * 64;
    place(canvas, hardEdged(frameOf(pickUpArtist(kind), 20, 20, 0)), centre - 10, 56);
    letterCentred(canvas, table, prizes[kind - 1], centre, 78, gold);
  }

  const int columns[] = {8, 118, 222};
  const int top = 96;
  letter(canvas, table, "Keyboard", columns[1], top, cyan);
  letter(canvas, table, "GP2X", columns[2], top, cyan);
  const ControlRow rows[] = {{"Move", "Arrow keys", "Stick"},
                             {"Fire < > ^ v", "A  D  W  S", "A  B  Y  X"},
                             {"Fly fast", "E", "L"},
                             {"Smart bomb", "Q", "R"},
                             {"Pause", "P", "Start"},
                             {"Quit level", "Esc", "Select"},
                             {"Volume - / +", "K / L", "Vol - / Vol +"}};
  // Seven rows of 14 pixels run from y 109 to 193, and the last rule falls at 204. That leaves
  // room for about one more row above the closing line at 222.
  int y = top + 13;
  for (const ControlRow& row : rows) {
    // The faint rule is drawn before its row's words, so any letter reaching down to it stays on
    // top.
    for (int x = 4; x < screenWidth - 4; ++x) blendPixel(canvas, x, y + 11, rgb(120, 140, 200, 0.25f));
    letter(canvas, table, row.action, columns[0], y, gold);
    letter(canvas, table, row.keyboard, columns[1], y, white);
    letter(canvas, table, row.console, columns[2], y, white);
    y += 14;
  }
  letterCentred(canvas, body, advanceLine, screenWidth / 2, 222, cyan);
  return canvas;
}

}  // namespace

void makeTitlePictures(PictureShelf& shelf, const std::string& fontPath) {
  // Without the font the pictures would lack their words: that is a failure.
  if (Lettering(fontPath, 10).font == nullptr) shelf.failed.push_back(fontPath);
  // Both pictures are still drawn and saved after a font failure; only the entry in the shelf's
  // failed list reports it.
  saveOpaque(shelf, "sprites/splash1.bmp", titlePicture(fontPath));
  saveOpaque(shelf, "backgrounds/inst1.bmp", instructionsPicture(fontPath));
}
