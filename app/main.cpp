/*
 * Takes the process through preparation, start-up, play and shut-down; a status from
 * prepareToStart ends it at once, and a failed startUp exits with 1.
 */
#include <memory>
#include <optional>

#include "app/game_app.h"
#include "app/main_flow.h"
#include "platform/platform.h"
#include "present/screen.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = prepareToStart(argc, argv)) return *status;
  presentSourceRect = SDL_Rect{0, 0, 320, 240};
  presentDestRect = SDL_Rect{0, 0, 320, 240};
  auto app = std::make_unique<GameApp>();
  if (!startUp(*app)) return 1;
  const int status = run(*app);
  shutDown(*app);
  return status;
}
