#include "bench/frame_mixing.h"

#include <SDL/SDL.h>

#include <vector>

#include "platform/ticks.h"

// The benchmark is linked with SDL_OpenAudio and SDL's start of its timer thread
// wrapped (see CMakeLists.txt): SDL's own are the __real_ ones.
extern "C" int __real_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained);
extern "C" int __wrap_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained);
extern "C" int __real_SDL_SYS_TimerInit();
extern "C" int __wrap_SDL_SYS_TimerInit();

namespace {

struct FrameMixing {
  bool wanted = false;
  SDL_AudioSpec spec{};
  std::vector<Uint8> buffer;
  int samplesOwed = 0;
};

FrameMixing mixing;

}  // namespace

// The counter counts what runs between the two apart: kept out of line so that
// each has an entry of its own.
extern "C" __attribute__((noinline)) void frameMixingBegins() { asm volatile(""); }
extern "C" __attribute__((noinline)) void frameMixingEnds() { asm volatile(""); }

// The mixer gets the format it asked for, and no device: SDL's audio is shut
// again, so its locks around the mixer's state are no-ops, as nothing else runs.
extern "C" int __wrap_SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained) {
  if (!mixing.wanted) return __real_SDL_OpenAudio(desired, obtained);
  mixing.spec = *desired;
  mixing.spec.size = static_cast<Uint32>(desired->samples) * desired->channels * ((desired->format & 0xff) / 8);
  mixing.buffer.assign(mixing.spec.size, 0);
  if (obtained != nullptr) *obtained = mixing.spec;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return 0;
}

// The thread that would run SDL's timers: the game sets none, and SDL's tick
// count needs no thread, so a run that mixes in frames has one thread only.
extern "C" int __wrap_SDL_SYS_TimerInit() { return mixing.wanted ? 0 : __real_SDL_SYS_TimerInit(); }

void mixInFrames() { mixing.wanted = true; }

void mixFrameOfSound() {
  if (mixing.spec.callback == nullptr) return;
  frameMixingBegins();
  mixing.samplesOwed += static_cast<int>(mixing.spec.freq * frameUnitMs / 1000);
  for (; mixing.samplesOwed >= mixing.spec.samples; mixing.samplesOwed -= mixing.spec.samples) {
    // SDL hands the mixer a buffer of silence, which is zero for signed samples.
    SDL_memset(mixing.buffer.data(), 0, mixing.buffer.size());
    mixing.spec.callback(mixing.spec.userdata, mixing.buffer.data(), static_cast<int>(mixing.buffer.size()));
  }
  frameMixingEnds();
}
