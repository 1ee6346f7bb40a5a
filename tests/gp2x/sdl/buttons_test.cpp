// The console's buttons as SDL's joystick 0: words written into a FIFO that
// stands in for the GPIO device (qemu finds /dev/GPIO under its prefix, set by
// scripts/gp2x-test.sh) come out as the joystick's button events.
#include <SDL/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Change {
  int button;
  bool pressed;
  bool operator==(const Change&) const = default;
};

// Writes all the words before SDL looks at the device, then gathers the button events in the order
// they were queued. Other events, such as those of the video side, are dropped.
std::vector<Change> changesAfter(int device, const std::vector<uint32_t>& words) {
  for (uint32_t word : words) {
    // The least significant byte goes first: bit 13 alone is sent as 0x00, 0x20, 0x00, 0x00.
    const uint8_t bytes[4] = {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24)};
    EXPECT_EQ(write(device, bytes, sizeof bytes), 4);
  }
  SDL_PumpEvents();
  std::vector<Change> changes;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP)
      changes.push_back({event.jbutton.button, event.type == SDL_JOYBUTTONDOWN});
  }
  return changes;
}

constexpr uint32_t bit(int button) { return uint32_t{1} << button; }

struct Case {
  const char* what;
  std::vector<uint32_t> words;
  std::vector<Change> changes;
};

// The rows build on each other, because the driver compares a word with the state the row before
// it left. After bit(2), the word bit(1) therefore means 1 pressed and 2 let go. Changes of one
// word are listed by rising button number. Moving or removing a row changes what the next one must
// expect.
const Case cases[] = {
    {"B pressed and let go", {bit(13), 0}, {{13, true}, {13, false}}},
    {"a diagonal as its two directions", {bit(0) | bit(2)}, {{0, true}, {2, true}}},
    {"one of them let go", {bit(2)}, {{0, false}}},
    {"the stick's own diagonal", {bit(1)}, {{1, true}, {2, false}}},
    {"the same word again changes nothing", {bit(1), bit(1)}, {}},
    {"the volume buttons", {bit(16) | bit(17)}, {{1, false}, {16, true}, {17, true}}},
    {"bits beyond the buttons are no buttons", {bit(18) | bit(31)}, {{16, false}, {17, false}}},
    {"Start, Select, the shoulders and X at once", {bit(8) | bit(9) | bit(10) | bit(11) | bit(15)},
     {{8, true}, {9, true}, {10, true}, {11, true}, {15, true}}},
    {"all let go", {0}, {{8, false}, {9, false}, {10, false}, {11, false}, {15, false}}},
};

TEST(Buttons, EachWordOfTheDeviceBecomesTheChangesOfItsButtons) {
  // Opened for reading as well, since a FIFO opened only for writing with O_NONBLOCK fails with
  // ENXIO while nobody reads it.
  const int device = open("/dev/GPIO", O_RDWR | O_NONBLOCK);
  ASSERT_GE(device, 0) << "the stand-in for the GPIO device";
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  ASSERT_EQ(SDL_NumJoysticks(), 1);
  // SDL updates only joysticks that are open; without this no button events would arrive.
  SDL_Joystick* buttons = SDL_JoystickOpen(0);
  ASSERT_NE(buttons, nullptr);
  // Buttons 0 to 17, which is why bits 18 and 31 in the table must bring no events.
  EXPECT_EQ(SDL_JoystickNumButtons(buttons), 18);
  EXPECT_EQ(SDL_JoystickNumAxes(buttons), 0);
  ASSERT_NE(SDL_SetVideoMode(320, 240, 16, 0), nullptr) << SDL_GetError();
  for (const Case& step : cases) {
    std::vector<Change> changes = changesAfter(device, step.words);
    // The sizes are compared on their own so that a failure shows both counts; the next check can
    // only say false.
    EXPECT_EQ(changes.size(), step.changes.size()) << step.what;
    EXPECT_TRUE(changes == step.changes) << step.what;
  }
  SDL_Quit();
  close(device);
}

}  // namespace

// The console's start code calls main, which a library's archive would offer
// too late on the link line.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
