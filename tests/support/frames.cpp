/*
 * Copies surfaces into plain arrays of 16-bit pixels and compares or counts them there, so that a
 * test can draw the text it expects off screen and hold it against what was shown. The 320x240
 * size and the two-byte depth are taken for granted, so a surface passed in must have both.
 */
#include "support/frames.h"

#include <cstring>
#include <filesystem>

Frame snapshot(SDL_Surface* surface) {
  Frame frame;
  frame.pixels.resize(320 * 240);
  SDL_LockSurface(surface);
  for (int y = 0; y < 240; ++y) {
    // Rows are copied one at a time because pitch counts bytes and may be more than the 640 that
    // 320 pixels take.
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    std::memcpy(&frame.pixels[static_cast<size_t>(y) * 320], row, 320 * sizeof(Uint16));
  }
  SDL_UnlockSurface(surface);
  return frame;
}

Frame textsAlone(const GameApp& app, const std::vector<PlacedText>& texts) {
  // Sharing the back buffer's masks gives equal colours equal 16-bit values, which is what
  // sameArea compares.
  const SDL_PixelFormat* format = app.backBuffer->format;
  SDL_Surface* canvas = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, format->Rmask, format->Gmask,
                                             format->Bmask, format->Amask);
  SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));
  for (const PlacedText& placed : texts) {
    drawText(app, canvas, placed.text, placed.x, placed.y, placed.red, placed.green, placed.blue);
  }
  Frame frame = snapshot(canvas);
  SDL_FreeSurface(canvas);
  return frame;
}

bool sameArea(const Frame& shown, const Frame& expected, SDL_Rect area) {
  // The area must lie inside both frames, since Frame::at checks no bounds; an empty area counts
  // as equal.
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x)
      if (shown.at(x, y) != expected.at(x, y)) return false;
  return true;
}

int inkIn(const Frame& frame, SDL_Rect area) {
  int ink = 0;
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x)
      if (frame.at(x, y) != 0) ++ink;
  return ink;
}

void writeScreenPicture(const std::string& path, Uint8 red, Uint8 green, Uint8 blue) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 24, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, red, green, blue));
  SDL_SaveBMP(picture, path.c_str());
  SDL_FreeSurface(picture);
}
