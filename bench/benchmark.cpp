// Plays levels headless with the autopilot and full drawing, in game time, and
// reports what a frame costs. See bench/run-benchmark.sh for the tables.
#include <sys/resource.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <malloc.h>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "autopilot/autopilot.h"
#include "gameplay/game_loop.h"
#include "gameplay/play_observer.h"
#include "gameplay/random.h"
#include "level/level_context.h"
#include "level/run_level.h"
#include "present/ticks.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  int level = 1;
  int startingHealth = 20;
  int frameLimit = 0;          // 0: play the level to its end
  const char* collect = "";    // "work" or "frame": toggle callgrind around that part of each frame
  unsigned int seed = 20261215;
  int repeat = 1;  // runs of the level in one process, to see whether memory stays flat
};

struct Run {
  Options options;
  Uint32 clock = 1000;
  Autopilot pilot{};
  int frames = 0;
  int waitsSinceFrame = 0;
  double passBegan = 0, drawn = 0, levelEntered = 0, firstFrame = -1;
  std::vector<double> work, whole;
  bool collecting = false;
  int32_t score = 0;
  int32_t health = 0;
};

Run run;

double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void pushKey(SDLKey key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

void tap(SDLKey key) {
  pushKey(key, true);
  pushKey(key, false);
}

void toggleCollection(bool on) {
  if (on == run.collecting) return;
  CALLGRIND_TOGGLE_COLLECT;
  run.collecting = on;
}

bool collects(const char* part) { return std::strcmp(run.options.collect, part) == 0; }

void observe(const LevelContext& context, PassMoment moment) {
  const double now = cpuSeconds();
  switch (moment) {
    case PassMoment::Begun:
      run.passBegan = now;
      if (run.firstFrame < 0) run.firstFrame = now - run.levelEntered;
      toggleCollection(collects("work") || collects("frame"));
      break;
    case PassMoment::Drawn:
      run.drawn = now;
      if (collects("work")) toggleCollection(false);
      break;
    case PassMoment::Presented:
      toggleCollection(false);
      run.work.push_back(run.drawn - run.passBegan);
      run.whole.push_back(now - run.passBegan);
      run.waitsSinceFrame = 0;
      run.score = context.avatar->score;
      run.health = context.avatar->body.health;
      if (++run.frames == run.options.frameLimit) {
        tap(SDLK_ESCAPE);
      } else {
        steer(run.pilot, context);
      }
      break;
  }
}

Uint32 gameNow() { return run.clock; }

// Outside play (the high-score table, the results) the player presses Space now and then.
void gameWait(Uint32 milliseconds) {
  run.clock += milliseconds;
  if (++run.waitsSinceFrame % 20 == 0) tap(SDLK_SPACE);
}

void layOutRuntime(const fs::path& dir) {
  for (const char* folder : {"fonts", "sprites", "backgrounds", "sounds", "music"})
    fs::create_directory_symlink(fs::path(VORTEEL_ASSET_DIR) / folder, dir / folder);
  fs::create_directories(dir / "records");
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

double mean(const std::vector<double>& values) {
  double sum = 0;
  for (double value : values) sum += value;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double sum(const std::vector<double>& values) { return mean(values) * static_cast<double>(values.size()); }

const char* outcomeName(int32_t outcome) {
  switch (outcome) {
    case LevelOutcome::Completed: return "completed";
    case LevelOutcome::ShotDown: return "shot down";
    default: return "quit";
  }
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    if (name == "--level") options.level = std::atoi(argv[i + 1]);
    if (name == "--health") options.startingHealth = std::atoi(argv[i + 1]);
    if (name == "--frames") options.frameLimit = std::atoi(argv[i + 1]);
    if (name == "--collect") options.collect = argv[i + 1];
    if (name == "--seed") options.seed = static_cast<unsigned int>(std::atoi(argv[i + 1]));
    if (name == "--repeat") options.repeat = std::atoi(argv[i + 1]);
  }
  return options;
}

void report(int32_t outcome) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr, "level %d: %s after %d frames, score %d, health %d of %d left\n", run.options.level,
               outcomeName(outcome), run.frames, run.score, run.health, run.options.startingHealth);
  std::fprintf(stderr, "frames per CPU second: %.0f\n", run.frames / sum(run.whole));
  std::fprintf(stderr, "game work per frame: mean %.1f us, p99 %.1f us\n", mean(run.work) * 1e6,
               percentile(run.work, 0.99) * 1e6);
  std::fprintf(stderr, "whole frame: mean %.1f us, p99 %.1f us\n", mean(run.whole) * 1e6,
               percentile(run.whole, 0.99) * 1e6);
  std::fprintf(stderr, "peak resident memory: %ld KiB\n", usage.ru_maxrss);
  std::fprintf(stderr, "level load (set-up to first frame, CPU): %.1f ms\n", run.firstFrame * 1e3);
}

long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}

void reportMemory(int attempt) {
  std::fprintf(stderr, "run %d: resident %ld KiB, heap in use %zu bytes\n", attempt, residentKiB(),
               mallinfo2().uordblks);
}

}  // namespace

int main(int argc, char** argv) {
  run.options = parse(argc, argv);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path dir = fs::temp_directory_path() / ("vorteel-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  layOutRuntime(dir);
  fs::current_path(dir);

  GameApp app{};
  startUp(app);
  app.progress[run.options.level] = run.options.startingHealth;
  seedRandom(run.options.seed);
  setTickSource(TickSource{gameNow, gameWait});
  playObserver = observe;

  int32_t outcome = 0;
  const Options options = run.options;
  for (int attempt = 1; attempt <= options.repeat; ++attempt) {
    run = Run{};
    run.options = options;
    run.levelEntered = cpuSeconds();
    outcome = runLevel(app, run.options.level);
    if (run.options.repeat > 1) reportMemory(attempt);
  }
  playObserver = nullptr;
  report(outcome);

  SDL_FreeSurface(app.backBuffer);
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(dir);
  return outcome == LevelOutcome::Completed || run.options.frameLimit > 0 ? 0 : 1;
}
