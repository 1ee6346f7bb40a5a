/*
 * Checks that keys set in a controls file reach the game during play and that the menus keep their
 * own. ControlsFromFile installs the file's controls for the whole process while a test runs. One
 * test plays a level on a fake clock, pressing old and new keys at chosen waits and recording the
 * avatar; the other pushes the same presses through the menu poll and the play poll and compares
 * the keys that come out.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "gameplay/avatar.h"
#include "platform/controls_file.h"
#include "platform/events.h"
#include "support/fake_clock.h"
#include "support/input.h"
#include "support/level_fixture.h"
#include "support/level_play.h"
#include "support/taken_events.h"

namespace {

// Plays with the controls a file of `text` gives, and the game's own afterwards.
struct ControlsFromFile {
  explicit ControlsFromFile(const char* text) {
    writeFile(dir.path + "/controls.conf", text);
    const ControlsReading reading = readControlsFile(dir.path + "/controls.conf");
    // A mistyped line in a test's text would otherwise pass unnoticed and leave a default key in
    // force.
    EXPECT_TRUE(reading.faults.empty());
    usePlayerControls(reading.controls);
  }
  ~ControlsFromFile() { usePlayerControls(gameControls()); }
  // A copy would put the game's controls back when it is destroyed, while the original is still in
  // use.
  ControlsFromFile(const ControlsFromFile&) = delete;
  ControlsFromFile& operator=(const ControlsFromFile&) = delete;

  WorkDir dir;
};

int playerShots(const ActorList& actors) {
  int shots = 0;
  for (const Enemy* actor = actors.first; actor != nullptr; actor = actor->next)
    if (actor->body.kind == ActorKind::PlayerShot) ++shots;
  return shots;
}

// Takes events until the poll reports none left, so the queue is empty for the next round.
std::vector<SDLKey> keysTaken(bool (*poll)(SDL_Event&)) {
  std::vector<SDLKey> keys;
  SDL_Event event;
  while (poll(event)) {
    EXPECT_EQ(event.type, SDL_KEYDOWN);
    keys.push_back(event.key.keysym.sym);
  }
  return keys;
}

}  // namespace

TEST(PlayersKeys, TheAvatarFiresAndMovesOnThePlayersKeysAndNotOnTheOldOnes) {
  BareGame game;
  FakeClockScope clock;
  TestLevel level{game.app.backBuffer, game.app.font};
  ControlsFromFile controls("fire left = j\nmove down = m\n");
  Avatar& avatar = level.avatar();
  addActor(level.actors(), ActorKind::EnemyCraft, 200.0f, 150.0f)->body.health = 1000;
  // Mid-field, where the shots it fires to the left are seen before they leave.
  avatar.body.x = 100.0f;
  avatar.body.y = 100.0f;
  struct Seen {
    float y;
    int32_t direction;
    int shots;
  };
  std::vector<Seen> seen;
  // The state is recorded before any key is pushed, so a key pressed at wait n can first show in
  // seen[n + 1].
  playToTheEnd(level.context(), 3, [&](int wait) {
    seen.push_back({avatar.body.y, avatar.fireDirection, playerShots(level.actors())});
    if (wait == 2) {
      pushKey(SDLK_a, true);
      pushKey(SDLK_DOWN, true);
    }
    if (wait == 10) {
      // The old keys are released as the new ones go down, so whatever follows is the work of the
      // new keys.
      pushKey(SDLK_a, false);
      pushKey(SDLK_DOWN, false);
      pushKey(SDLK_j, true);
      pushKey(SDLK_m, true);
    }
    if (wait == 20) tapKey(SDLK_ESCAPE);
  });
  // The checks below index up to 20, so a level that ended early has to stop the test here.
  ASSERT_EQ(seen.size(), 21u);
  for (int wait = 3; wait <= 10; ++wait) {
    EXPECT_EQ(seen[wait].y, 100.0f) << "the old move key does nothing, wait " << wait;
    EXPECT_EQ(seen[wait].direction, 0) << "the old fire key does nothing, wait " << wait;
    EXPECT_EQ(seen[wait].shots, 0) << wait;
  }
  EXPECT_EQ(seen[11].direction, 7) << "the new key fires left at once";
  EXPECT_GT(seen[12].shots, 0) << "the volley flies from the next world update";
  EXPECT_EQ(seen[11].y, 102.0f);
  // The avatar moves 2 pixels per wait: 102 at wait 11, and 120 after ten waits.
  EXPECT_EQ(seen[20].y, 120.0f);
}

// The menus keep their own keys whatever the file says, Space and Escape given to
// movements included; any other key given to a movement moves the cursor as its
// arrow does.
TEST(PlayersKeys, MenusKeepTheirKeysAndPlayReadsOnlyThePlayersKeys) {
  ControlsFromFile controls(
      "move up = i\nfire up = up\nfire left = j\nmove left = x\nmove right = space\nmove down = escape\n");
  SDL_Init(SDL_INIT_VIDEO);
  const std::vector<SDLKey> pressed = {SDLK_i, SDLK_UP, SDLK_SPACE, SDLK_j, SDLK_x, SDLK_LEFT, SDLK_ESCAPE, SDLK_a, SDLK_F1};
  for (SDLKey key : pressed) pushKey(key, true);
  // "i" and "x" become the arrows of their movements. The up arrow stays itself although the file
  // gives it to firing, and "j" passes unchanged because it is a fire key.
  EXPECT_EQ(keysTaken(pollEvent), (std::vector<SDLKey>{SDLK_UP, SDLK_UP, SDLK_SPACE, SDLK_j, SDLK_LEFT, SDLK_LEFT,
                                                        SDLK_ESCAPE, SDLK_a, SDLK_F1}));
  for (SDLKey key : pressed) pushKey(key, true);
  const auto pollPlay = [](SDL_Event& event) { return pollPlayEvent(event, true); };
  // Each key becomes the game's own key for its action, so the up arrow arrives as "w" and Escape
  // as the down arrow. The left arrow, "a" and F1 belong to no action in this file and are
  // dropped.
  EXPECT_EQ(keysTaken(pollPlay), (std::vector<SDLKey>{SDLK_UP, SDLK_w, SDLK_RIGHT, SDLK_a, SDLK_LEFT, SDLK_DOWN}));
  SDL_Quit();
}
