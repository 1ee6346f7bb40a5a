#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Every test runs headless, whatever the environment that started it.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Pushed joystick events are the console's buttons unless a test plays a pad.
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
