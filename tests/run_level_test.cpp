#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "enemies/sprite_table.h"
#include "gameplay/game_loop.h"
#include "level/run_level.h"
#include "present/screen.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/folder_tree.h"
#include "support/frames.h"
#include "support/input.h"
#include "support/level_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes its allocator holds for the program.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

enum class Screen { Unknown, Starting, Table, Loading, Play, Results };

const char* screenName(Screen screen) {
  switch (screen) {
    case Screen::Starting: return "starting";
    case Screen::Table: return "table";
    case Screen::Loading: return "loading";
    case Screen::Play: return "play";
    case Screen::Results: return "results";
    default: return "unknown";
  }
}

constexpr SDL_Rect wholeFrame{0, 0, 320, 240};

// Tells the screens of a level apart by what the player sees, and answers each
// as a player would: leaves the tables, plays a while, quits, confirms.
struct Player {
  explicit Player(const GameApp& game)
      : app(game),
        starting(textsAlone(app, {{"Level initialisation started...", 0, 0}})),
        loading(textsAlone(app, {{"Loading...", 0, 0}})),
        table(textsAlone(app, {{"High Scores For This Level", 0, 0}, {"Press B Button.", 0, 220}})),
        results(textsAlone(app, {{"You quit the level!", 0, 0},
                                 {"Don't give up now! ", 0, 20},
                                 {"The graphics were about to get much", 0, 40},
                                 {"better. No, really.", 0, 60},
                                 {"Press Space (PC) or B (GP2X).", 0, 140}})) {}

  // Play is whatever the screen shows after the loading message, up to the results.
  Screen classify(const Frame& shown) const {
    if (sameArea(shown, starting, wholeFrame)) return Screen::Starting;
    if (sameArea(shown, loading, wholeFrame)) return Screen::Loading;
    if (sameArea(shown, results, wholeFrame)) return Screen::Results;
    if (sameArea(shown, table, SDL_Rect{0, 0, 320, 18}) && sameArea(shown, table, SDL_Rect{0, 218, 320, 22}))
      return Screen::Table;
    const bool afterLoading = !seen.empty() && (seen.back() == Screen::Loading || seen.back() == Screen::Play);
    if (afterLoading && inkIn(shown, wholeFrame) > 0) return Screen::Play;
    return Screen::Unknown;
  }

  // Called at every wait of the game. A level that never shows what the player
  // waits for is left with every key that ends a screen.
  void look() {
    if (++waits > giveUpAfter) {
      if (waits == giveUpAfter + 1) stuckAfter = order();
      pushKey(SDLK_ESCAPE, true);
      pushKey(SDLK_SPACE, true);
      return;
    }
    const Screen now = classify(snapshot(screenSurface));
    if (now != Screen::Unknown && (seen.empty() || seen.back() != now)) {
      seen.push_back(now);
      answered = false;
      waitsOnScreen = 0;
    }
    ++waitsOnScreen;
    if (seen.empty() || answered) return;
    switch (seen.back()) {
      case Screen::Table:
      case Screen::Results: answer(SDLK_SPACE); break;
      case Screen::Play:
        if (waitsOnScreen == 1) firstPlayFrame = snapshot(app.backBuffer);
        if (waitsOnScreen == playWaits) {
          playFrame = snapshot(app.backBuffer);
          answer(SDLK_ESCAPE);
        }
        break;
      default: break;
    }
  }

  void answer(SDLKey key) {
    pushKey(key, true);
    answered = true;
  }

  std::string order() const {
    std::string names;
    for (Screen screen : seen) names += std::string(names.empty() ? "" : ", ") + screenName(screen);
    return names;
  }

  // Long enough for the level to have faded in.
  int playWaits = 150;
  static constexpr int giveUpAfter = 5000;
  int waits = 0;
  std::string stuckAfter;

  const GameApp& app;
  Frame starting, loading, table, results;
  std::vector<Screen> seen;
  bool answered = false;
  int waitsOnScreen = 0;
  Frame firstPlayFrame, playFrame;
};

struct Played {
  int32_t outcome;
  std::string output;
};

// A player that got stuck is reported once standard output is no longer captured.
Played playOnce(GameApp& app, int32_t level, Player& player) {
  int32_t outcome = 0;
  fakeClock::onEveryWait([&] { player.look(); });
  std::string output = printedBy([&] { outcome = runLevel(app, level); });
  fakeClock::onEveryWait(nullptr);
  if (player.waits > Player::giveUpAfter) ADD_FAILURE() << "stuck after " << player.stuckAfter;
  return {outcome, output};
}

class RunLevel : public ::testing::Test {
 protected:
  BareGame game;
  FakeClockScope clock;
  void SetUp() override { resetPlayFlags(); }
  void TearDown() override { resetPlayFlags(); }
};

size_t allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__NEWLIB__)
  return mallinfo().uordblks;
#else
  return mallinfo2().uordblks;
#endif
}

void writePicture(const char* path, Uint8 red, Uint8 green, Uint8 blue) {
  SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, 640, 215, 16, 0, 0, 0, 0);
  SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, red, green, blue));
  SDL_SaveBMP(picture, path);
  SDL_FreeSurface(picture);
}

// Every picture a level loads, as images of the test's own: sprites red, the
// level's backgrounds green and its overlay, where it has one, blue. Pictures
// with their own alpha load as opaque.
void writeStandInPictures(const char* level, const char* overlay) {
  std::filesystem::create_directories("sprites");
  std::filesystem::create_directories("backgrounds");
  for (const SheetRow& row : sheetTable) {
    writePicture(row.file, 200, 0, 0);
    if (row.flashFile != nullptr) writePicture(row.flashFile, 200, 0, 0);
  }
  for (int layer = 1; layer <= 3; ++layer)
    writePicture(("backgrounds/" + std::string(level) + std::to_string(layer) + ".bmp").c_str(), 0, 200, 0);
  if (overlay != nullptr) writePicture(overlay, 0, 0, 200);
}

}  // namespace

TEST_F(RunLevel, ShowsItsScreensInOrderAndSavesTheTable) {
  game.app.progress[1] = 5;
  // As the level select leaves the back buffer after fading it out.
  SDL_SetAlpha(game.app.backBuffer, SDL_SRCALPHA, 0);
  Player player(game.app);
  const Played played = playOnce(game.app, 1, player);
  EXPECT_EQ(played.outcome, LevelOutcome::Quit);
  EXPECT_EQ(player.order(), "starting, table, loading, play, results, table");
  EXPECT_NE(played.output.find("Cannot open file \n"), std::string::npos) << "the table file did not exist yet";

  ASSERT_FALSE(player.firstPlayFrame.pixels.empty());
  const Frame health = textsAlone(game.app, {{"5", 22, 2}});
  EXPECT_TRUE(sameArea(player.firstPlayFrame, health, SDL_Rect{0, 0, 50, 25})) << "health from the profile's progress";

  const std::string saved = readFile("records/highscores1.txt");
  ASSERT_EQ(saved.size(), 490u);
  EXPECT_EQ(saved.substr(0, 49), "000000000A" + std::string(29, ' ') + std::string(10, '0'));
  EXPECT_EQ(currentLevel, 1);
}

TEST_F(RunLevel, PlayingTheSameLevelAgainLeavesNoGrowthInMemory) {
  writeStandInPictures("forest", "backgrounds/rays1.png");
  std::vector<size_t> after;
  for (int attempt = 0; attempt < 3; ++attempt) {
    Player player(game.app);
    player.playWaits = 20;
    EXPECT_EQ(playOnce(game.app, 1, player).outcome, LevelOutcome::Quit);
    EXPECT_EQ(player.order(), "starting, table, loading, play, results, table");
    after.push_back(allocatedBytes());
  }
  // The first attempt warms the libraries' caches up; a game record left behind
  // by the next would already be more than this.
  EXPECT_LE(after[2], after[1] + 64) << "grew by " << after[2] - after[1] << " bytes";
}

TEST_F(RunLevel, TheOverlayOfLevelsOneAndThreeLiesOverTheBackgroundsAndUnderTheActors) {
  struct Row {
    int32_t level;
    const char* backgrounds;
    const char* overlay;
  };
  const Row rows[] = {{2, "ruin", nullptr}, {3, "city", "backgrounds/fog1.png"}};
  for (const Row& row : rows) {
    writeStandInPictures(row.backgrounds, row.overlay);
    Player player(game.app);
    player.playWaits = 10;
    playOnce(game.app, row.level, player);
    const Frame& shown = player.playFrame;
    ASSERT_FALSE(shown.pixels.empty());
    const Uint16 red = static_cast<Uint16>(SDL_MapRGB(game.app.backBuffer->format, 200, 0, 0));
    const Uint16 green = static_cast<Uint16>(SDL_MapRGB(game.app.backBuffer->format, 0, 200, 0));
    const Uint16 blue = static_cast<Uint16>(SDL_MapRGB(game.app.backBuffer->format, 0, 0, 200));
    EXPECT_EQ(shown.at(20, 30), red) << "the Avatar is drawn over every layer";
    EXPECT_EQ(shown.at(300, 230), row.overlay != nullptr ? blue : green) << "level " << row.level;
    removeTree("sprites");
    removeTree("backgrounds");
  }
}

TEST_F(RunLevel, TheAvatarStartsWithMoreSmartBombsOnTheLaterLevels) {
  for (int32_t level = 1; level <= 4; ++level) {
    std::optional<TestLevel> started;
    // What the level's start reports about the missing media is not checked here.
    printedBy([&] { started.emplace(game.app.backBuffer, game.app.font, level); });
    const Avatar& avatar = started->avatar();
    EXPECT_EQ(avatar.bombs, level >= 3 ? 5 : 3) << "level " << level;
    EXPECT_EQ(avatar.body.sprite, 1);
    EXPECT_EQ(avatar.body.speed, 2.0f);
    EXPECT_EQ(avatar.body.x, 10.0f);
    EXPECT_EQ(avatar.body.y, 10.0f);
    EXPECT_EQ(avatar.body.frameCount, 6);
    EXPECT_EQ(avatar.body.health, 3);
    EXPECT_EQ(avatar.body.kind, ActorKind::Avatar);
    EXPECT_EQ(avatar.body.width, 45);
    EXPECT_EQ(avatar.body.height, 20);
    EXPECT_EQ(avatar.body.alive, 1);
    EXPECT_EQ(avatar.fireInterval, 7);
    EXPECT_EQ(avatar.baseSprite, 1);
    EXPECT_EQ(avatar.firePower, 1);
    EXPECT_EQ(started->context().script->actors, started->context().actors);
    EXPECT_EQ(drawTarget, game.app.backBuffer);
  }
}
