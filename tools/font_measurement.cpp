// vorteel_font_measurement [--size N] [--hinting normal|light|mono|none] FONT...
//
// Renders every menu and result text of the game at its own x, white on black,
// through the game's own text drawing onto a 16-bit surface like the back
// buffer, and prints one line per font: how many glyph pixels come out nearly
// white (224 or more), the mean glyph pixel, the widest text against the room
// its x leaves in the 320-pixel frame, how many texts run out of the frame, and
// the tallest ink of a line (rows of the level list and the results stand 10
// pixels apart).
#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "present/text.h"

namespace {

constexpr int frameWidth = 320;
constexpr int frameHeight = 240;
constexpr int nearlyWhite = 224;

struct PlacedText {
  const char* text;
  int x;
};

// Every text the screens place, at its x; the y does not change a text's pixels.
constexpr PlacedText gameTexts[] = {
    {"Please choose a profile", 0},
    {"Use up/down to select a slot.", 0},
    {"B to advance, X to quit.", 0},
    {">", 0},
    {"Slot 1", 20},
    {"Slot 5", 20},
    {"EMPTY", 150},
    {"Create New", 20},
    {"Choose a slot for your profile. ", 0},
    {"B to advance, X to go back.", 0},
    {"WARNING! Existing data will be overwritten", 0},
    {"automatically!", 0},
    {"Enter Your Name", 0},
    {"Use up/down to select letter.", 0},
    {"Right to advance, Left to go back.", 0},
    {"When you're done, press B to exit.", 0},
    {"*", 0},
    {"Please choose a level", 0},
    {"Level", 20},
    {"Your Best Grade", 100},
    {"Forest", 20},
    {"Sky", 20},
    {"City", 20},
    {"Mountain", 20},
    {"enjoying the game?", 20},
    {"please consider donating", 20},
    {"at www.example.org/vorteel", 20},
    {"Help Support original GP2X games!", 20},
    {"High Scores For This Level", 0},
    {"Press B Button.", 0},
    {"Level initialisation started...", 0},
    {"Loading...", 0},
    {"Grade A Awarded.", 0},
    {"Grade U Awarded.", 0},
    {"Difficulty Bonus - 10,000.", 0},
    {"Difficulty Bonus - 7,500.", 0},
    {"Well Done! You Completed the Level.", 0},
    {"You are a genius!.", 0},
    {"Excellent!", 0},
    {"Well Played!.", 0},
    {"Magnificent!", 0},
    {"Outstanding!.", 0},
    {"Well Done!", 0},
    {"Next time you play", 0},
    {"this level you'll get", 0},
    {"less health. ", 0},
    {"The less health you start ", 0},
    {"with the higher the grade! ", 0},
    {"Oh no - you were shot down!", 0},
    {"You'll get more health next time", 0},
    {"you try this level.", 0},
    {"You quit the level!", 0},
    {"Don't give up now! ", 0},
    {"The graphics were about to get much", 0},
    {"better. No, really.", 0},
    {"Press Space (PC) or B (GP2X).", 0},
    {"2147483647", 202},
};

struct Settings {
  int size = 8;
  int hinting = TTF_HINTING_NORMAL;
  std::vector<std::string> fonts;
};

struct Measurement {
  long glyphPixels = 0;
  long nearlyWhitePixels = 0;
  long brightnessSum = 0;
  const char* widestText = "";
  int widestWidth = 0;
  int widestRoom = frameWidth;
  int textsOutside = 0;
  int tallestInk = 0;
};

Uint8 brightnessAt(const SDL_Surface* surface, int x, int y) {
  const auto* row = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
  Uint8 red = 0, green = 0, blue = 0;
  SDL_GetRGB(row[x], surface->format, &red, &green, &blue);
  return std::max({red, green, blue});
}

// Adds the text's glyph pixels to the totals and returns its rows of ink.
int countGlyphPixels(const SDL_Surface* surface, Measurement& measured) {
  int top = frameHeight;
  int bottom = -1;
  for (int y = 0; y < frameHeight; ++y)
    for (int x = 0; x < frameWidth; ++x) {
      const Uint8 brightness = brightnessAt(surface, x, y);
      if (brightness == 0) continue;
      ++measured.glyphPixels;
      measured.brightnessSum += brightness;
      if (brightness >= nearlyWhite) ++measured.nearlyWhitePixels;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  return bottom < top ? 0 : bottom - top + 1;
}

void measureText(TTF_Font* font, const PlacedText& placed, SDL_Surface* frame, Measurement& measured) {
  SDL_FillRect(frame, nullptr, 0);
  drawTextOn(frame, font, placed.text, placed.x, 0, 255, 255, 255);
  measured.tallestInk = std::max(measured.tallestInk, countGlyphPixels(frame, measured));
  int width = 0, height = 0;
  TTF_SizeText(font, placed.text, &width, &height);
  const int room = frameWidth - placed.x;
  if (width > room) ++measured.textsOutside;
  if (width > measured.widestWidth) {
    measured.widestText = placed.text;
    measured.widestWidth = width;
    measured.widestRoom = room;
  }
}

void printMeasurement(const std::string& path, const Measurement& measured) {
  const double glyphs = static_cast<double>(std::max(measured.glyphPixels, 1L));
  std::printf("%-28s %6.1f %% %6.1f %6d %5d/%-5d %4d  \"%s\"\n", std::filesystem::path(path).filename().c_str(),
              100.0 * static_cast<double>(measured.nearlyWhitePixels) / glyphs,
              static_cast<double>(measured.brightnessSum) / glyphs, measured.tallestInk, measured.widestWidth,
              measured.widestRoom, measured.textsOutside, measured.widestText);
}

bool measureFont(const std::string& path, const Settings& settings, SDL_Surface* frame) {
  TTF_Font* font = TTF_OpenFont(path.c_str(), settings.size);
  if (font == nullptr) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return false;
  }
  TTF_SetFontHinting(font, settings.hinting);
  Measurement measured;
  for (const PlacedText& placed : gameTexts) measureText(font, placed, frame, measured);
  TTF_CloseFont(font);
  printMeasurement(path, measured);
  return true;
}

int hintingNamed(const char* name) {
  const char* names[] = {"normal", "light", "mono", "none"};
  for (int hinting = 0; hinting < 4; ++hinting)
    if (std::strcmp(name, names[hinting]) == 0) return hinting;
  return -1;
}

bool readArguments(int argc, char** argv, Settings& settings) {
  for (int index = 1; index < argc; ++index) {
    const std::string argument = argv[index];
    if (argument == "--size" && index + 1 < argc) {
      settings.size = std::atoi(argv[++index]);
    } else if (argument == "--hinting" && index + 1 < argc) {
      settings.hinting = hintingNamed(argv[++index]);
      if (settings.hinting < 0) return false;
    } else {
      settings.fonts.push_back(argument);
    }
  }
  return !settings.fonts.empty() && settings.size > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  if (!readArguments(argc, argv, settings)) {
    std::fprintf(stderr, "usage: %s [--size N] [--hinting normal|light|mono|none] FONT...\n", argv[0]);
    return 2;
  }
  if (SDL_Init(0) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "cannot start SDL and SDL_ttf\n");
    return 1;
  }
  // The back buffer's own format: 16 bits, the default masks.
  SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, frameWidth, frameHeight, 16, 0, 0, 0, 0);
  if (frame == nullptr) {
    std::fprintf(stderr, "cannot make a 16-bit frame\n");
    return 1;
  }
  std::printf("%-28s %8s %6s %6s %11s %4s  %s\n", "font", ">=224", "mean", "ink h", "width/room", "out",
              "widest text");
  bool allOpened = true;
  for (const std::string& path : settings.fonts) allOpened = measureFont(path, settings, frame) && allOpened;
  SDL_FreeSurface(frame);
  TTF_Quit();
  SDL_Quit();
  return allOpened ? 0 : 1;
}
