/*
 * Loads a file and converts it with the given SDL function, which needs the video mode set
 * beforehand; the loaded surface is freed even when conversion fails.
 */
#include "present/image.h"

#include <SDL/SDL_image.h>

namespace {

SDL_Surface* loadConverted(const char* path, SDL_Surface* (*convert)(SDL_Surface*)) {
  SDL_Surface* loaded = IMG_Load(path);
  if (loaded == nullptr) return nullptr;
  SDL_Surface* converted = convert(loaded);
  SDL_FreeSurface(loaded);
  return converted;
}

}  // namespace

SDL_Surface* loadImage(const char* path) { return loadConverted(path, SDL_DisplayFormat); }

SDL_Surface* loadImageWithAlpha(const char* path) { return loadConverted(path, SDL_DisplayFormatAlpha); }
