// Built apart from the other tests, with the console's platform layer: joystick 0
// and every key reach the game exactly as SDL reports them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/events.h"
#include "support/input.h"
#include "support/taken_events.h"

namespace {

TEST(ConsoleInput, JoystickEventsAndDesktopKeysComeOutAsSdlReportsThem) {
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
  SDL_Init(SDL_INIT_VIDEO);
  pushButton(13, true);
  pushAxis(0, 32767);
  pushHat(SDL_HAT_LEFT);
  pushKey(SDLK_F11, true);
  pushButton(13, false);

  const std::vector<SDL_Event> events = takeEvents();
  ASSERT_EQ(eventTypes(events), (std::vector<int>{SDL_JOYBUTTONDOWN, SDL_JOYAXISMOTION, SDL_JOYHATMOTION,
                                                  SDL_KEYDOWN, SDL_JOYBUTTONUP}));
  EXPECT_EQ(events[0].jbutton.button, 13);
  EXPECT_EQ(events[1].jaxis.value, 32767);
  EXPECT_EQ(events[2].jhat.value, SDL_HAT_LEFT);
  EXPECT_EQ(events[3].key.keysym.sym, SDLK_F11);
  EXPECT_EQ(events[4].jbutton.button, 13);
  SDL_Quit();
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
}

// The console has its own way out; Select and Start are two of its buttons.
TEST(ConsoleInput, SelectAndStartTogetherAreJustTwoButtons) {
  SDL_Init(SDL_INIT_VIDEO);
  forgetQuitRequest();
  pushButton(9, true);
  pushButton(8, true);
  EXPECT_EQ(eventTypes(takeEvents()), (std::vector<int>{SDL_JOYBUTTONDOWN, SDL_JOYBUTTONDOWN}));
  EXPECT_FALSE(quitRequested());
  SDL_Quit();
}

}  // namespace
