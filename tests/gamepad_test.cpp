/*
 * Checks how a pad in the standard layout is turned into the console's joystick button events,
 * where 0 to 7 are the directions counter-clockwise from up and 12 to 15 fire left, right, up and
 * down. Tests push raw pad events, then drain the queue and compare what comes out, so a drain
 * covers only the pushes since the last one. The fixture switches the translation on through an
 * environment variable and mirrors the held console buttons in a set. Two tests outside the
 * fixture use a virtual device and a running level.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "gameplay/avatar.h"
#include "support/input.h"
#include "support/taken_events.h"
#include "support/level_fixture.h"

namespace {

// The standard layout's numbers, as sdl12-compat reports a pad through joystick 0.
enum PadButton {
  South = 0, East = 1, West = 2, North = 3, Back = 4, Guide = 5, Start = 6, LeftClick = 7, RightClick = 8,
  LeftShoulder = 9, RightShoulder = 10, DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14,
};
// A stick's y axis is its x axis plus one, which moveStick relies on, and halving the x axis gives
// the stick's number for messages.
enum PadAxis { LeftX = 0, LeftY = 1, RightX = 2, RightY = 3, LeftTrigger = 4 };

using ConsoleEvent = std::pair<int, bool>;  // button, pressed
using ConsoleEvents = std::vector<ConsoleEvent>;

// Everything pollEvent hands out, as console button events; anything else fails.
ConsoleEvents takeConsoleEvents() {
  ConsoleEvents events;
  for (const SDL_Event& event : takeEvents()) {
    // A failed expectation does not end the loop, so an event of another type is still added to
    // the list. The conversion to int makes the 8-bit type print as a number, not a character.
    EXPECT_TRUE(event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) << "event type " << int{event.type};
    EXPECT_EQ(event.jbutton.which, 0);
    EXPECT_EQ(event.jbutton.state, event.type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED);
    events.emplace_back(event.jbutton.button, event.type == SDL_JOYBUTTONDOWN);
  }
  return events;
}

class PadAsConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
    SDL_Init(SDL_INIT_VIDEO);
  }

  // Brings the pad back to rest, so the next case starts with nothing held.
  void TearDown() override {
    // A test may have turned the mode off. It must be on again here, or the releases below would
    // pass through as raw events and not bring the translation back to rest.
    setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
    // Reaches the highest button number the tests push, 21; the axes below likewise run to 5.
    for (int button = 0; button < 22; ++button) pushButton(button, false);
    for (int axis = 0; axis < 6; ++axis) pushAxis(axis, 0);
    pushHat(SDL_HAT_CENTERED);
    takeConsoleEvents();
    SDL_Quit();
    unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  }

  // Moves a stick to (x, y), the nearer axis first, and keeps track of what the
  // console holds. From the centre, a point whose nearer axis lies inside the
  // dead zone is reached from rest.
  ConsoleEvents moveStick(int xAxis, Sint16 x, Sint16 y) {
    // std::abs works on int here, so -32768 becomes 32768 without overflow. For (20000, 8280) the
    // y axis goes first: 8280 alone is inside the dead zone, so nothing is pressed until x
    // arrives, and the thresholds for a stick at rest apply.
    if (std::abs(x) <= std::abs(y)) {
      pushAxis(xAxis, x);
      pushAxis(xAxis + 1, y);
    } else {
      pushAxis(xAxis + 1, y);
      pushAxis(xAxis, x);
    }
    return follow(takeConsoleEvents());
  }

  ConsoleEvents follow(const ConsoleEvents& events) {
    // A press is valid only for a button not yet held and a release only for a held one, so a
    // doubled or stray event fails. The events come back unchanged for the caller to compare.
    for (const auto& [button, down] : events) {
      EXPECT_EQ(held.count(button) == 0, down) << "button " << button << " changes to what it already was";
      if (down) held.insert(button);
      else held.erase(button);
    }
    return events;
  }

  // Changes only through follow; a test that calls takeConsoleEvents directly leaves it as it was.
  std::set<int> held;
};

TEST_F(PadAsConsole, EveryButtonOfTheLayoutPressesAndReleasesItsConsoleButton) {
  const std::pair<int, int> pairs[] = {
      {West, 12},  {East, 13},       {North, 14},       {South, 15},    {Start, 8},     {Back, 9},
      {LeftShoulder, 10}, {RightShoulder, 11}, {DpadUp, 0}, {DpadLeft, 2}, {DpadDown, 4}, {DpadRight, 6},
  };
  for (const auto& [pad, console] : pairs) {
    pushButton(pad, true);
    // Exactly one event may come out: the queue was emptied after the previous step, and a single
    // direction needs no change of button on the way.
    EXPECT_EQ(takeConsoleEvents(), (ConsoleEvents{{console, true}})) << "pad button " << pad;
    pushButton(pad, false);
    EXPECT_EQ(takeConsoleEvents(), (ConsoleEvents{{console, false}})) << "pad button " << pad;
  }
}

TEST_F(PadAsConsole, ButtonsAndAxesOutsideTheControlsAreSwallowed) {
  // 15 and 21 lie past the layout's last number, 14.
  for (int button : {int{Guide}, int{LeftClick}, int{RightClick}, 15, 21}) tapButton(button);
  pushAxis(LeftTrigger, 32767);
  pushAxis(5, 32767);
  pushHat(SDL_HAT_CENTERED);
  EXPECT_TRUE(takeConsoleEvents().empty());
}

TEST_F(PadAsConsole, DpadDiagonalsAreTheStickDiagonalsOneDirectionAtATime) {
  pushButton(DpadUp, true);
  pushButton(DpadLeft, true);
  // Both pushes wait in the queue, yet each is translated on its own: up presses 0, then left
  // turns it into up-left, which releases 0 and presses 1.
  EXPECT_EQ(follow(takeConsoleEvents()), (ConsoleEvents{{0, true}, {0, false}, {1, true}}));
  pushButton(DpadUp, false);
  pushButton(DpadDown, true);
  EXPECT_EQ(follow(takeConsoleEvents()), (ConsoleEvents{{1, false}, {2, true}, {2, false}, {3, true}}));
  pushButton(DpadLeft, false);
  pushButton(DpadRight, true);
  EXPECT_EQ(follow(takeConsoleEvents()), (ConsoleEvents{{3, false}, {4, true}, {4, false}, {5, true}}));
  pushButton(DpadDown, false);
  pushButton(DpadUp, true);
  EXPECT_EQ(follow(takeConsoleEvents()), (ConsoleEvents{{5, false}, {6, true}, {6, false}, {7, true}}));
  pushButton(DpadUp, false);
  pushButton(DpadRight, false);
  // From up-right, letting go of up passes through right alone, 6, so only the end state is
  // checked.
  follow(takeConsoleEvents());
  EXPECT_TRUE(held.empty());
}

TEST_F(PadAsConsole, HatDirectionsAreTheStickButtons) {
  const std::pair<Uint8, int> rows[] = {
      {SDL_HAT_UP, 0},   {SDL_HAT_LEFTUP, 1},    {SDL_HAT_LEFT, 2},  {SDL_HAT_LEFTDOWN, 3},
      {SDL_HAT_DOWN, 4}, {SDL_HAT_RIGHTDOWN, 5}, {SDL_HAT_RIGHT, 6}, {SDL_HAT_RIGHTUP, 7},
  };
  for (const auto& [hat, console] : rows) {
    // The hat moves straight from one direction to the next without centring, so an exact match of
    // held also proves that the previous button was released.
    pushHat(hat);
    follow(takeConsoleEvents());
    EXPECT_EQ(held, std::set<int>{console}) << "hat " << int{hat};
  }
  pushHat(SDL_HAT_CENTERED);
  EXPECT_EQ(follow(takeConsoleEvents()), (ConsoleEvents{{7, false}}));
}

// Negative y is up. The squares of 8485 and 8486 add up to 144007421, just over 12000 squared,
// 144000000, while 8485 on both axes gives 143990450 and rests. Likewise 20000 * 414 / 1000 is
// 8280, so 8281 is the first value to add the second direction.
struct StickRow {
  Sint16 x, y;
  std::set<int> left;   // what the left stick holds there
  std::set<int> right;  // what the right stick holds there
};

// From rest, the dead zone is a circle of 12000 and a direction counts once its
// axis is more than tan(22.5 degrees) (414/1000) of the other: rows sit on each
// boundary and one unit past it, and at the corners, whose squares overflow 32 bits.
const StickRow stickRows[] = {
    {0, -32767, {0}, {14}},          {-23170, -23170, {1}, {12, 14}}, {-32768, 0, {2}, {12}},
    {-23170, 23170, {3}, {12, 15}},  {0, 32767, {4}, {15}},           {23170, 23170, {5}, {13, 15}},
    {32767, 0, {6}, {13}},           {23170, -23170, {7}, {13, 14}},  {-32768, -32768, {1}, {12, 14}},
    {32767, 32767, {5}, {13, 15}},   {-32768, 32767, {3}, {12, 15}},  {12000, 0, {6}, {13}},
    {11999, 0, {}, {}},              {0, -12000, {0}, {14}},          {0, -11999, {}, {}},
    {8485, 8486, {5}, {13, 15}},     {8485, 8485, {}, {}},            {20000, 8280, {6}, {13}},
    {20000, 8281, {5}, {13, 15}},    {-8280, -20000, {0}, {14}},      {-8281, -20000, {1}, {12, 14}},
};

TEST_F(PadAsConsole, LeftStickMovesAndRightStickFiresWithADeadZoneAndStopAtTheCentre) {
  for (const StickRow& row : stickRows) {
    for (const auto& [xAxis, expected] : {std::pair{LeftX, row.left}, std::pair{RightX, row.right}}) {
      moveStick(xAxis, row.x, row.y);
      EXPECT_EQ(held, expected) << "stick " << xAxis / 2 << " at " << row.x << ", " << row.y;
      // Centring moves x first, so a diagonal can pass through up or down before it rests; only
      // the end state is compared.
      moveStick(xAxis, 0, 0);
      EXPECT_TRUE(held.empty()) << "stick " << xAxis / 2 << " back at the centre from " << row.x << ", " << row.y;
    }
  }
}

// Held near the dead zone's edge or a sector's edge, a stick with a little noise
// presses once and nothing more.
TEST_F(PadAsConsole, AStickHeldNearAnEdgeWithNoisePressesOnce) {
  struct Row {
    const char* edge;
    Sint16 x, y;
    int noisyAxis;
  };
  for (const Row& row : {Row{"dead zone", 0, -12000, LeftY}, Row{"sector", 12420, -30000, LeftX}}) {
    // The y axis must go first. 12420 on x alone would press right, and once y arrived the margin
    // for a held axis would keep it, giving up-right, 7, and not 0.
    pushAxis(LeftY, row.y);
    pushAxis(LeftX, row.x);
    ConsoleEvents events = follow(takeConsoleEvents());
    const Sint16 at = row.noisyAxis == LeftX ? row.x : row.y;
    for (int n = 0; n < 10; ++n) {
      for (int noise : {-20, 20}) {
        // Noise takes y to -11980, inside the circle of 12000 but outside 10000, and x to 12440,
        // over 414/1000 of 30000 but under 521/1000, so neither may change what is held.
        pushAxis(row.noisyAxis, static_cast<Sint16>(at + noise));
        const ConsoleEvents more = follow(takeConsoleEvents());
        events.insert(events.end(), more.begin(), more.end());
      }
    }
    EXPECT_EQ(events, (ConsoleEvents{{0, true}})) << row.edge;
    // The next row needs a stick at rest, since a held one is measured against other limits.
    moveStick(LeftX, 0, 0);
  }
}

// A held stick rests again only inside 10000, keeps an axis down to tan(17.5
// degrees) (315/1000) of the other and takes a new one past tan(27.5) (521/1000);
// an axis reversed is a new one.
TEST_F(PadAsConsole, AHeldStickKeepsItsDirectionWithinAMarginOfEachEdge) {
  struct Move {
    int axis;
    Sint16 value;
    std::set<int> held;
  };
  // Each step starts from the state the last one left. With y at -30000 a new x direction needs
  // more than 15630 and a held one more than 9450. So 15631 gives up-right and 9450 drops back to
  // up. The final -12000 would be enough to keep a held direction, but it is reversed and so
  // measured against 15630, which leaves up alone.
  const std::vector<Move> path = {
      {LeftY, -30000, {0}}, {LeftY, -10000, {0}}, {LeftY, -9999, {}},    {LeftY, -30000, {0}}, {LeftX, 15630, {0}},
      {LeftX, 15631, {7}},  {LeftX, 9451, {7}},   {LeftX, 9450, {0}},    {LeftX, -15631, {1}}, {LeftX, 0, {0}},
      {LeftX, 15631, {7}},  {LeftX, -12000, {0}},
  };
  for (const Move& move : path) {
    pushAxis(move.axis, move.value);
    follow(takeConsoleEvents());
    EXPECT_EQ(held, move.held) << "axis " << move.axis << " at " << move.value;
  }
}

TEST_F(PadAsConsole, OneAxisEventReleasesWhatItLeavesBeforeItPressesWhatItReaches) {
  // 11500 is about 0.411 of 28000, too little for down, so only left fires.
  moveStick(RightX, -28000, 11500);
  ASSERT_EQ(held, std::set<int>{12});
  // Now 11500 is 0.575 of 20000, past 0.521, so down joins in the same event that reverses x.
  pushAxis(RightX, 20000);
  EXPECT_EQ(follow(takeConsoleEvents()), (ConsoleEvents{{12, false}, {13, true}, {15, true}}))
      << "from left across to down-right";
  // The right stick stays where it is, and its held buttons 13 and 15 play no part in the left
  // stick's events.
  moveStick(LeftX, 0, 32767);
  pushAxis(LeftX, 32767);
  EXPECT_EQ(follow(takeConsoleEvents()), (ConsoleEvents{{4, false}, {5, true}})) << "from down to down-right";
}

TEST_F(PadAsConsole, DpadOverridesTheLeftStickWhileHeld) {
  moveStick(LeftX, 32767, 0);
  pushButton(DpadUp, true);
  // Up replaces the stick's right and is not combined with it into up-right, 7.
  EXPECT_EQ(follow(takeConsoleEvents()), (ConsoleEvents{{6, false}, {0, true}}));
  pushButton(DpadUp, false);
  // The stick's direction returns without a new axis event, from the position it still has.
  EXPECT_EQ(follow(takeConsoleEvents()), (ConsoleEvents{{0, false}, {6, true}}));
}

TEST_F(PadAsConsole, AFireButtonHeldTwiceIsReleasedWhenTheLastLetsGo) {
  // West and the right stick pushed left both stand for console button 12, so only the first press
  // and the last release may produce events.
  pushButton(West, true);
  follow(takeConsoleEvents());
  EXPECT_TRUE(moveStick(RightX, -32767, 0).empty()) << "button 12 is already down";
  EXPECT_TRUE(moveStick(RightX, 0, 0).empty()) << "west still holds button 12";
  pushButton(West, false);
  EXPECT_EQ(follow(takeConsoleEvents()), (ConsoleEvents{{12, false}}));
}

TEST_F(PadAsConsole, KeysAndOtherEventsPassUntouchedBetweenPadEvents) {
  pushButton(East, true);
  pushKey(SDLK_SPACE, true);
  pushButton(East, false);
  // Taken without the console check, because takeConsoleEvents would fail on the key event.
  const std::vector<SDL_Event> events = takeEvents();
  ASSERT_EQ(eventTypes(events), (std::vector<int>{SDL_JOYBUTTONDOWN, SDL_KEYDOWN, SDL_JOYBUTTONUP}));
  EXPECT_EQ(events[0].jbutton.button, 13);
  EXPECT_EQ(events[1].key.keysym.sym, SDLK_SPACE);
  EXPECT_EQ(events[2].jbutton.button, 13);
}

TEST_F(PadAsConsole, WithoutTheGameControllerModeJoystickZeroIsReadAsItIs) {
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  pushButton(DpadLeft, true);
  // The raw number 13 comes out, where the translation would give 2. The variable changes after
  // SDL_Init, so the mode has to follow it while the program runs.
  EXPECT_EQ(takeConsoleEvents(), (ConsoleEvents{{DpadLeft, true}}));
  // A value of 0 counts as off, just like a variable that is not set.
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "0", 1);
  pushButton(DpadLeft, false);
  EXPECT_EQ(takeConsoleEvents(), (ConsoleEvents{{DpadLeft, false}}));
}

TEST_F(PadAsConsole, FullscreenKeysNeverReachTheGame) {
  auto pushKeyWith = [](SDLKey key, SDLMod mod, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
  };
  pushKeyWith(SDLK_F11, KMOD_NONE, true);
  pushKeyWith(SDLK_F11, KMOD_NONE, false);
  // Either Alt key counts, for the press and for the release.
  pushKeyWith(SDLK_RETURN, KMOD_LALT, true);
  pushKeyWith(SDLK_RETURN, KMOD_RALT, false);
  pushKeyWith(SDLK_RETURN, KMOD_NONE, true);
  const std::vector<SDL_Event> events = takeEvents();
  ASSERT_EQ(eventTypes(events), std::vector<int>{SDL_KEYDOWN});
  EXPECT_EQ(events[0].key.keysym.sym, SDLK_RETURN) << "Enter without Alt is an ordinary key";
  EXPECT_EQ(events[0].key.keysym.mod, KMOD_NONE);
}

namespace {

// A pad of the media library's own virtual kind, plugged in before the joystick
// subsystem starts so that sdl12-compat lists it as joystick 0. The functions
// come from the SDL2 library sdl12-compat runs on.
struct VirtualPad {
  VirtualPad() {
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so the calls below
    // act on the copy the program is using. Otherwise device stays null and the test stops at its
    // first assertion.
    library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return;
    const auto initSubSystem = reinterpret_cast<int (*)(Uint32)>(dlsym(library, "SDL_InitSubSystem"));
    const auto attach = reinterpret_cast<int (*)(int, int, int, int)>(dlsym(library, "SDL_JoystickAttachVirtual"));
    const auto open = reinterpret_cast<void* (*)(int)>(dlsym(library, "SDL_JoystickOpen"));
    detach = reinterpret_cast<int (*)(int)>(dlsym(library, "SDL_JoystickDetachVirtual"));
    setButton = reinterpret_cast<int (*)(void*, int, Uint8)>(dlsym(library, "SDL_JoystickSetVirtualButton"));
    setAxis = reinterpret_cast<int (*)(void*, int, Sint16)>(dlsym(library, "SDL_JoystickSetVirtualAxis"));
    constexpr Uint32 joystickAndController = 0x200 | 0x2000;
    constexpr int gameControllerType = 1;
    initSubSystem(joystickAndController);
    // Six axes, fifteen buttons and no hat: enough for axes 0 to 5 and the layout's buttons 0 to
    // 14, with the d-pad as buttons.
    index = attach(gameControllerType, 6, 15, 0);
    device = open(index);
  }
  ~VirtualPad() {
    // A null device also marks a pad the test has already detached, so it is not detached twice.
    if (device != nullptr) detach(index);
  }
  // A copy would detach the same index a second time.
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void* library = nullptr;
  void* device = nullptr;
  int index = -1;
  int (*detach)(int) = nullptr;
  int (*setButton)(void*, int, Uint8) = nullptr;
  int (*setAxis)(void*, int, Sint16) = nullptr;
};

}  // namespace

// A pad pulled out with buttons and a stick held lets go of every console button
// it held: nothing stays pressed in play or in the menus.
TEST(PadUnplugged, ReleasesEveryConsoleButtonItHeld) {
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
  SDL_Init(SDL_INIT_VIDEO);
  {
    // The block ends the pad's life before SDL_Quit, since its destructor may still call into SDL.
    VirtualPad pad;
    ASSERT_NE(pad.device, nullptr) << dlerror();
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    // SDL reports button and axis events only for a joystick that has been opened.
    ASSERT_NE(SDL_JoystickOpen(0), nullptr);
    pad.setButton(pad.device, South, 1);
    pad.setButton(pad.device, LeftShoulder, 1);
    pad.setAxis(pad.device, LeftX, 32767);
    pad.setAxis(pad.device, RightY, -32768);
    std::set<int> held;
    for (const auto& [button, down] : takeConsoleEvents()) {
      if (down) held.insert(button);
      else held.erase(button);
    }
    // 6 is the left stick's right, 10 the left shoulder, 14 the right stick's up and 15 South.
    ASSERT_EQ(held, (std::set<int>{6, 10, 14, 15}));
    pad.detach(pad.index);
    pad.device = nullptr;
    for (const auto& [button, down] : takeConsoleEvents()) {
      EXPECT_FALSE(down) << "button " << button;
      held.erase(button);
    }
    EXPECT_TRUE(held.empty()) << "still held: " << held.size();
  }
  SDL_Quit();
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
}

TEST(PadInPlay, ThePadFliesAndFiresTheAvatarAsTheConsoleDoes) {
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 1);
  BareGame game;
  TestLevel level{game.app.backBuffer, game.app.font};
  Avatar& avatar = level.avatar();
  pushButton(DpadUp, true);
  pushButton(DpadRight, true);
  pushAxis(RightX, -32767);
  pushAxis(RightY, 32767);
  pushButton(LeftShoulder, true);
  updateAvatar(avatar, 1);
  EXPECT_EQ(avatar.holdUpRight, 1);
  // Up was pressed alone before right joined it, so its own flag must have been cleared again on
  // the way to up-right.
  EXPECT_EQ(avatar.holdUp + avatar.holdRight, 0);
  EXPECT_EQ(avatar.holdFireLeft + avatar.holdFireDown, 2);
  EXPECT_EQ(avatar.fireDirection, 6) << "down-left";
  EXPECT_EQ(avatar.holdFast, 1);
  pushButton(DpadUp, false);
  pushButton(DpadRight, false);
  pushAxis(RightX, 0);
  pushAxis(RightY, 0);
  pushButton(LeftShoulder, false);
  updateAvatar(avatar, 1);
  EXPECT_EQ(avatar.holdUpRight + avatar.holdFireLeft + avatar.holdFireDown + avatar.holdFast, 0);
  unsetenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
}

}  // namespace
