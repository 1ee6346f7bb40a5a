// Plays levels headless with the autopilot and full drawing, in game time, and
// reports what a frame costs. See bench/run-benchmark.sh for the tables. With
// --real-time it plays on the game's own clock instead and also reports how far
// apart the passes came on the real clock (see bench/measure-cpu.sh). With
// --screenshot FILE it saves the screen of the last frame (--frames) as a BMP.
// The console's build with --mix-in-frames mixes the sound itself after every
// frame, on the main thread, with no audio thread (see frame_mixing.h); every
// pass of play begins with an entry into playPassBegins, the counter's marker,
// and the autopilot runs between autopilotBegins and autopilotEnds.
#include <sys/resource.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <cinttypes>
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
#ifdef VORTEEL_FRAME_MIXING
#include "bench/frame_mixing.h"
#endif
#include "gameplay/game_loop.h"
#include "gameplay/play_observer.h"
#include "gameplay/random.h"
#include "level/level_context.h"
#include "level/run_level.h"
#include "platform/platform.h"
#include "platform/ticks.h"
#include "support/folder_tree.h"
#include "support/input.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  int level = 1;
  int startingHealth = 20;
  int frameLimit = 0;          // 0: play the level to its end
  const char* collect = "";    // "work" or "frame": toggle callgrind around that part of each frame
  unsigned int seed = 20261215;
  int repeat = 1;  // runs of the level in one process, to see whether memory stays flat
  bool realTime = false;
  bool mixInFrames = false;
  // Written only when frameLimit is reached, so it has no effect on a level played to its end.
  const char* screenshot = nullptr;
};

// Everything measured in one attempt. It is a global because the observer and the tick source are
// plain functions that receive no pointer of ours; main replaces it whole before each attempt.
struct Run {
  Options options;
  Uint32 clock = 1000;
  Autopilot pilot{};
  int frames = 0;
  int waitsSinceFrame = 0;
  // Process CPU times in seconds. firstFrame stays negative until the first pass has begun, which
  // is how observe knows to set it once.
  double passBegan = 0, drawn = 0, levelEntered = 0, firstFrame = -1;
  std::vector<double> work, whole;
  // With --real-time: when each pass began, on the real clock (seconds) and by the tick count.
  std::vector<double> passesBegun;
  // Filled together with passesBegun, so the same index in both means the same pass.
  std::vector<Uint32> passTicks;
  bool collecting = false;
  int32_t score = 0;
  int32_t health = 0;
};

Run run;

double seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The page's thread has no CPU clock of its own (web/bench.cmake names the one it
// has instead).
#ifndef VORTEEL_CPU_CLOCK
#define VORTEEL_CPU_CLOCK CLOCK_PROCESS_CPUTIME_ID
#endif

double cpuSeconds() { return seconds(VORTEEL_CPU_CLOCK); }

// Callgrind's macro only flips its state, so the current state is remembered here and a repeated
// request does nothing. Without that, the second switch-off at Presented would turn collection
// back on.
void toggleCollection(bool on) {
  if (on == run.collecting) return;
  CALLGRIND_TOGGLE_COLLECT;
  run.collecting = on;
}

bool collects(const char* part) { return std::strcmp(run.options.collect, part) == 0; }

// Out of line, so that every pass of play enters it once.
extern "C" __attribute__((noinline)) void playPassBegins() { asm volatile(""); }

// The autopilot stands in for the player's hands, so the console's count
// leaves out what it runs, from an entry into autopilotBegins to one into
// autopilotEnds.
extern "C" __attribute__((noinline)) void autopilotBegins() { asm volatile(""); }
extern "C" __attribute__((noinline)) void autopilotEnds() { asm volatile(""); }

void mixAfterFrame() {
#ifdef VORTEEL_FRAME_MIXING
  if (run.options.mixInFrames) mixFrameOfSound();
#endif
}

void observe(const LevelContext& context, PassMoment moment) {
  const double now = cpuSeconds();
  switch (moment) {
    case PassMoment::Begun:
      playPassBegins();
      run.passBegan = now;
      if (run.firstFrame < 0) run.firstFrame = now - run.levelEntered;
      if (run.options.realTime) {
        run.passesBegun.push_back(seconds(CLOCK_MONOTONIC));
        run.passTicks.push_back(currentTicks());
      }
      toggleCollection(collects("work") || collects("frame"));
      break;
    case PassMoment::Drawn:
      run.drawn = now;
      if (collects("work")) toggleCollection(false);
      break;
    case PassMoment::Presented:
      toggleCollection(false);
      mixAfterFrame();
      run.work.push_back(run.drawn - run.passBegan);
      run.whole.push_back(now - run.passBegan);
      run.waitsSinceFrame = 0;
      run.score = context.avatar->score;
      run.health = context.avatar->body.health;
      if (++run.frames == run.options.frameLimit) {
        if (run.options.screenshot != nullptr) SDL_SaveBMP(SDL_GetVideoSurface(), run.options.screenshot);
        tapKey(SDLK_ESCAPE);
      } else {
        autopilotBegins();
        steer(run.pilot, context);
        autopilotEnds();
      }
      break;
  }
}

// Outside play (the high-score table, the results) the player presses Space now and then.
void pressSpaceNowAndThen() {
  if (++run.waitsSinceFrame % 20 == 0) tapKey(SDLK_SPACE);
}

Uint32 gameNow() { return run.clock; }

// Sleeping only moves the clock to the requested tick, so the level plays as fast as the processor
// allows while the game still sees its normal time steps.
void gameSleepUntil(Uint32 tick) {
  run.clock = tick;
  pressSpaceNowAndThen();
}

// At real time the level waits as the game itself does on this platform.
const TickSource realTicks = platformTickSource();

void realSleepUntil(Uint32 tick) {
  realTicks.sleepUntil(tick);
  pressSpaceNowAndThen();
}

TickSource benchTicks(const Options& options) {
  return options.realTime ? TickSource{realTicks.now, realSleepUntil} : TickSource{gameNow, gameSleepUntil};
}

// A folder of this run's own, never one a run that was stopped left behind.
fs::path freshFolder() {
  std::string pattern = (fs::temp_directory_path() / "vorteel-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror(pattern.c_str());
    std::exit(2);
  }
  return pattern;
}

// The game opens its files by relative path, so the asset folders are linked into the run's
// directory. The records folder is a real one, which keeps written records out of the assets.
void layOutRuntime(const fs::path& dir) {
  for (const char* folder : {"fonts", "sprites", "backgrounds", "sounds", "music"})
    fs::create_directory_symlink(fs::path(VORTEEL_ASSET_DIR) / folder, dir / folder);
  fs::create_directories(dir / "records");
}

// Takes a copy because it sorts. The position is rounded down: for 200 values and 0.99 it is
// 197.01, so the value at index 197 is returned.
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

// Goes through mean, which gives 0 for an empty list.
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
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--real-time") {
      options.realTime = true;
      continue;
    }
#ifdef VORTEEL_FRAME_MIXING
    if (name == "--mix-in-frames") {
      options.mixInFrames = true;
      continue;
    }
#endif
    if (i + 1 == argc) break;
    ++i;
    if (name == "--level") options.level = std::atoi(argv[i]);
    if (name == "--health") options.startingHealth = std::atoi(argv[i]);
    if (name == "--frames") options.frameLimit = std::atoi(argv[i]);
    if (name == "--collect") options.collect = argv[i];
    if (name == "--seed") options.seed = static_cast<unsigned int>(std::atoi(argv[i]));
    if (name == "--repeat") options.repeat = std::atoi(argv[i]);
    if (name == "--screenshot") options.screenshot = argv[i];
  }
  return options;
}

double percentOf(size_t part, double whole) { return 100.0 * static_cast<double>(part) / whole; }

// Intervals between passes on the real clock, in milliseconds: fine bins around
// one frame unit, coarse ones for the late passes. Then the same intervals as the
// game saw them, by the tick count.
void reportPassSpacing() {
  const double edges[] = {0, 11, 11.25, 11.5, 11.75, 12, 12.25, 12.5, 12.75, 13, 14, 16, 1e9};
  constexpr size_t bins = std::size(edges) - 1;
  size_t counts[bins]{};
  size_t oneUnitByTicks = 0, lateByTicks = 0;
  double longest = 0;
  for (size_t pass = 1; pass < run.passesBegun.size(); ++pass) {
    const double interval = (run.passesBegun[pass] - run.passesBegun[pass - 1]) * 1e3;
    longest = std::max(longest, interval);
    for (size_t bin = 0; bin < bins; ++bin) {
      if (interval < edges[bin + 1]) {
        ++counts[bin];
        break;
      }
    }
    const Uint32 ticks = run.passTicks[pass] - run.passTicks[pass - 1];
    oneUnitByTicks += ticks == frameUnitMs ? 1 : 0;
    lateByTicks += ticks > frameUnitMs ? 1 : 0;
  }
  const double intervals = static_cast<double>(run.passesBegun.size() - 1);
  std::fprintf(stderr, "pass spacing at real time over %.0f intervals, longest %.2f ms:\n", intervals, longest);
  std::fprintf(stderr, "| Interval (ms) | Passes | Share |\n|---|---|---|\n");
  for (size_t bin = 0; bin < bins; ++bin) {
    if (bin + 1 == bins) {
      std::fprintf(stderr, "| %g or more", edges[bin]);
    } else {
      std::fprintf(stderr, "| %g to %g", edges[bin], edges[bin + 1]);
    }
    std::fprintf(stderr, " | %zu | %.2f %% |\n", counts[bin], percentOf(counts[bin], intervals));
  }
  std::fprintf(stderr, "by the tick count: %.2f %% of passes one frame unit apart, %.2f %% later\n",
               percentOf(oneUnitByTicks, intervals), percentOf(lateByTicks, intervals));
}

#ifdef __GLIBC__
void reportPeakMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr, "peak resident memory: %ld KiB\n", usage.ru_maxrss);
}

// The first two numbers in statm are the total and the resident size in pages; 1000 resident pages
// of 4096 bytes come out as 4000 KiB.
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
#else
// The console's C library keeps no count of the process's pages, only of its heap.
void reportPeakMemory() {}

void reportMemory(int attempt) {
  std::fprintf(stderr, "run %d: heap in use %d bytes\n", attempt, mallinfo().uordblks);
}
#endif

void report(int32_t outcome) {
  std::fprintf(stderr, "level %d: %s after %d frames, score %" PRId32 ", health %" PRId32 " of %d left\n",
               run.options.level, outcomeName(outcome), run.frames, run.score, run.health,
               run.options.startingHealth);
  std::fprintf(stderr, "frames per CPU second: %.0f\n", run.frames / sum(run.whole));
  std::fprintf(stderr, "game work per frame: mean %.1f us, p99 %.1f us\n", mean(run.work) * 1e6,
               percentile(run.work, 0.99) * 1e6);
  std::fprintf(stderr, "whole frame: mean %.1f us, p99 %.1f us\n", mean(run.whole) * 1e6,
               percentile(run.whole, 0.99) * 1e6);
  reportPeakMemory();
  std::fprintf(stderr, "level load (set-up to first frame, CPU): %.1f ms\n", run.firstFrame * 1e3);
  if (run.options.realTime) reportPassSpacing();
}

}  // namespace

int main(int argc, char** argv) {
  run.options = parse(argc, argv);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path dir = freshFolder();
  layOutRuntime(dir);
  fs::current_path(dir);

  GameApp app{};
#ifdef VORTEEL_FRAME_MIXING
  if (run.options.mixInFrames) mixInFrames();
#endif
  startUp(app);
  app.progress[run.options.level] = run.options.startingHealth;
  seedRandom(run.options.seed);
  setTickSource(benchTicks(run.options));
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

  // The mixer's thread must stop before the program's own teardown runs.
  shutDown(app);
  SDL_Quit();
  fs::current_path(fs::temp_directory_path());
  // A folder left behind is no reason to fail the run.
  removeTree(dir.string());
  if (fs::exists(dir)) std::fprintf(stderr, "cannot remove %s\n", dir.c_str());
  return outcome == LevelOutcome::Completed || run.options.frameLimit > 0 ? 0 : 1;
}
