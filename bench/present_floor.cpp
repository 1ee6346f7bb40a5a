// The platform's floor: a bare SDL loop that only presents a 320x240 frame 83
// times a second, to compare the game's own CPU share against.
#include <SDL/SDL.h>

#include <cstdlib>

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* screen = SDL_SetVideoMode(320, 240, 16, 0);
  SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0, 0, 0, 0);
  SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 20, 40, 80));
  const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(seconds) * 1000;
  Uint32 last = SDL_GetTicks();
  while (SDL_GetTicks() < end) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_BlitSurface(frame, nullptr, screen, nullptr);
    SDL_Flip(screen);
    const Uint32 elapsed = SDL_GetTicks() - last;
    if (elapsed < 12) SDL_Delay(12 - elapsed);
    last = SDL_GetTicks();
  }
  SDL_FreeSurface(frame);
  SDL_Quit();
  return 0;
}
