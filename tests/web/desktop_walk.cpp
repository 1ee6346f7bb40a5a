// Plays the walk of tests/web/walk.txt on the desktop's build, headless, with
// the game's time on the fake clock, and writes what a browser playing it must
// show: the game's standard output (trace.txt) and each held screen's frame, its
// 320x240 16-bit pixels as they are in memory (NN.565, NN the step's number).
// Usage: vorteel_desktop_walk WALK_FILE OUT_DIR
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_flow.h"
#include "present/screen.h"
#include "support/capture_stdout.h"
#include "support/fake_clock.h"
#include "support/frames.h"
#include "support/input.h"
#include "support/started_game.h"
#include "support/watchdog.h"

namespace {

// The walk takes well under a minute of the game's time; a screen that never
// shows leaves the game waiting for keys for good.
constexpr Uint32 walkLimitMs = 600000;

// A screen counts as held once its frame has stayed the same this long, as
// the browser's test sees it (0.5 s). A level is played this long from the
// table's fade-out, through its own fade-in and about a second of play, as the
// browser's test plays it: the craft, left where it starts, is shot down about
// two seconds into play.
constexpr int heldWaits = 42;
constexpr int playWaits = 250;

struct WalkStep {
  bool play;
  std::string name;
  std::vector<SDLKey> keys;
};

SDLKey keyNamed(const std::string& name) {
  const struct {
    const char* name;
    SDLKey key;
  } keys[] = {{"space", SDLK_SPACE}, {"up", SDLK_UP},       {"down", SDLK_DOWN},
              {"left", SDLK_LEFT},   {"right", SDLK_RIGHT}, {"escape", SDLK_ESCAPE}};
  for (const auto& known : keys) {
    if (name == known.name) return known.key;
  }
  std::fprintf(stderr, "No key \"%s\" in the walk\n", name.c_str());
  std::exit(2);
}

void addKeys(const std::string& word, std::vector<SDLKey>& keys) {
  const size_t star = word.find('*');
  const int times = star == std::string::npos ? 1 : std::atoi(word.c_str() + star + 1);
  keys.insert(keys.end(), static_cast<size_t>(times), keyNamed(word.substr(0, star)));
}

std::vector<WalkStep> readWalk(const char* path) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "Cannot read the walk %s\n", path);
    std::exit(2);
  }
  std::vector<WalkStep> steps;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    const size_t colon = line.find(':');
    std::istringstream words(line.substr(colon + 1));
    WalkStep step{line.substr(0, space) == "play", line.substr(space + 1, colon - space - 1), {}};
    for (std::string word; words >> word;) addKeys(word, step.keys);
    steps.push_back(step);
  }
  return steps;
}

bool oneColour(const Frame& frame) {
  for (Uint16 pixel : frame.pixels) {
    if (pixel != frame.pixels[0]) return false;
  }
  return true;
}

void writeFrame(const std::string& path, const Frame& frame) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(frame.pixels.data()),
             static_cast<std::streamsize>(frame.pixels.size() * sizeof(Uint16)));
}

// Looks at the screen at every wait of the game and takes the walk's steps.
struct Walker {
  std::vector<WalkStep> steps;
  std::string out;
  size_t next = 0;
  Frame shown{};
  Frame lastStep{};
  int unchanged = 0;
  int sinceChange = 0;

  void look() {
    const Frame now = snapshot(screenSurface);
    unchanged = now.pixels == shown.pixels ? unchanged + 1 : 0;
    if (now.pixels != lastStep.pixels) ++sinceChange;
    shown = now;
    if (next < steps.size() && reached(steps[next])) take();
  }

  bool reached(const WalkStep& step) const {
    if (step.play) return sinceChange >= playWaits;
    return unchanged == heldWaits && shown.pixels != lastStep.pixels && !oneColour(shown);
  }

  void take() {
    char number[8];
    std::snprintf(number, sizeof number, "%02zu", next + 1);
    if (!steps[next].play) writeFrame(out + "/" + number + ".565", shown);
    tapKeys(steps[next].keys);
    lastStep = shown;
    sinceChange = 0;
    ++next;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: vorteel_desktop_walk WALK_FILE OUT_DIR\n", stderr);
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Walker walker{readWalk(argv[1]), argv[2]};
  std::string trace;
  {
    FakeClockScope clock;
    StartedGame game;
    fakeClock::onEveryWait([&] { walker.look(); });
    failIfStillRunningAt(fakeClock::now() + walkLimitMs);
    trace = printedBy([&] { run(game.app); });
  }
  std::ofstream(walker.out + "/trace.txt", std::ios::binary) << trace;
  if (walker.next != walker.steps.size()) {
    std::fprintf(stderr, "The desktop's game left the walk before its step %zu, \"%s\"\n", walker.next + 1,
                 walker.steps[walker.next].name.c_str());
    return 1;
  }
  return 0;
}
