// The game's own start and screens under SDL's dummy video driver, with the
// console's buttons pressed on a timetable, saving the screen as BMP files at
// the moments the console test dumps the real framebuffer. Runs under
// qemu-arm-static from a copy of the game's folder.
// Usage: reference_screens OUTPUT-FOLDER
#include <SDL/SDL.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "app/game_app.h"
#include "app/main_flow.h"
#include "platform/platform.h"
#include "present/screen.h"

namespace {

struct Step {
  Uint32 at;          // milliseconds after the timetable starts
  int button;         // pressed and released, or -1
  const char* shot;   // the screen saved under this name, or nullptr
};

// Every screen has long settled (its fade is 0.72 s) before its moment.
constexpr Step timetable[] = {
    {2500, -1, "title-dummy"},
    {3000, 13, nullptr},
    {5500, 13, nullptr},
    {8000, -1, "profiles-again"},
    {8500, 4, nullptr},
    {9000, 4, nullptr},
    {10000, -1, "profiles"},
    {10500, 0, nullptr},
    {11000, 0, nullptr},
    {11500, 13, nullptr},
    {14500, 4, nullptr},
    {15500, -1, "levels"},
};

std::string outputFolder;
Uint32 started;
unsigned next;

void pushButton(int button, Uint8 type) {
  SDL_Event event{};
  event.type = type;
  event.jbutton.which = 0;
  event.jbutton.button = static_cast<Uint8>(button);
  event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&event);
}

Uint32 followTimetable(Uint32 interval, void*) {
  const Uint32 now = SDL_GetTicks() - started;
  while (next < std::size(timetable) && timetable[next].at <= now) {
    const Step& step = timetable[next++];
    if (step.button >= 0) {
      pushButton(step.button, SDL_JOYBUTTONDOWN);
      pushButton(step.button, SDL_JOYBUTTONUP);
    }
    if (step.shot != nullptr) {
      const std::string path = outputFolder + "/" + step.shot + ".bmp";
      if (SDL_SaveBMP(SDL_GetVideoSurface(), path.c_str()) != 0) _exit(3);
    }
  }
  // The walk is over: nothing of the game's shut-down (its hand-over to the
  // console's menu) belongs here.
  if (next == std::size(timetable)) _exit(0);
  return interval;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  outputFolder = argv[1];
  if (const std::optional<int> status = prepareToStart(argc, argv)) return *status;
  presentSourceRect = SDL_Rect{0, 0, 320, 240};
  presentDestRect = SDL_Rect{0, 0, 320, 240};
  auto app = std::make_unique<GameApp>();
  if (!startUp(*app)) return 1;
  started = SDL_GetTicks();
  SDL_AddTimer(50, followTimetable, nullptr);
  run(*app);
  return 4;  // the walk ended before the timetable did
}
