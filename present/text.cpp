/*
 * Draws text through a surface rendered anew for each call, so nothing is kept between calls.
 */
#include "present/text.h"

void drawTextOn(SDL_Surface* target, TTF_Font* font, const char* text, int x, int y, int red, int green,
                int blue) {
  if (font == nullptr) return;
  const SDL_Color colour{static_cast<Uint8>(red), static_cast<Uint8>(green), static_cast<Uint8>(blue), 0};
  SDL_Surface* rendered = TTF_RenderText_Blended(font, text, colour);
  SDL_Rect where{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  if (rendered != nullptr && target != nullptr) SDL_BlitSurface(rendered, nullptr, target, &where);
  // A failed render leaves null here, which SDL_FreeSurface accepts.
  SDL_FreeSurface(rendered);
}
