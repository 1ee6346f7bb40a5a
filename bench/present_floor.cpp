// The platform's floor: a bare SDL loop that only presents a 320x240 frame 83
// times a second, to compare the game's own CPU share against. It sleeps with
// SDL_Delay alone, towards a fixed schedule so that lateness does not lower the
// rate. Stopped and continued (bench/measure-cpu.sh takes turns), it does not
// catch up; ended by SIGTERM or its time running out, it prints on standard error
// the rate it reached while running.
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr Uint32 frameMs = 12;
// A longer gap between frames means the loop was stopped.
constexpr Uint32 stoppedMs = 100;

bool quitAsked() {
  SDL_Event event;
  bool quit = false;
  while (SDL_PollEvent(&event) != 0) quit = quit || event.type == SDL_QUIT;
  return quit;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Surface* screen = SDL_SetVideoMode(320, 240, 16, 0);
  SDL_Surface* frame = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, 0, 0, 0, 0);
  SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 20, 40, 80));
  const Uint32 end = SDL_GetTicks() + static_cast<Uint32>(seconds) * 1000;
  Uint32 due = SDL_GetTicks();
  Uint32 last = due;
  Uint32 running = 0;
  int frames = 0;
  while (SDL_GetTicks() < end && !quitAsked()) {
    SDL_BlitSurface(frame, nullptr, screen, nullptr);
    SDL_Flip(screen);
    Uint32 now = SDL_GetTicks();
    if (now - last < stoppedMs) {
      running += now - last;
      ++frames;
    } else {
      due = now;
    }
    last = now;
    due += frameMs;
    if (static_cast<Sint32>(due - now) > 0) SDL_Delay(due - now);
  }
  std::fprintf(stderr, "%.1f frames a second\n", frames * 1000.0 / running);
  SDL_FreeSurface(frame);
  SDL_Quit();
  return 0;
}
