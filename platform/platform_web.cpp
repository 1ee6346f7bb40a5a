#include <emscripten.h>

#include <deque>

#include "platform/focus_pause.h"
#include "platform/platform.h"
#include "platform/ticks.h"

namespace {

// The pause the page's absence amounted to, handed out one event at a time.
std::deque<SDL_Event> absence;

// A wait on the page must hand the page back to the browser, or nothing else
// runs there, input included: SDL_Delay sleeps through the browser's event loop
// (the game is built with Asyncify), where the C library's sleep would spin.
void sleepOnPage(Uint32 tick) {
  const auto ahead = static_cast<Sint32>(tick - currentTicks());
  if (ahead > 0) SDL_Delay(static_cast<Uint32>(ahead));
}

}  // namespace

bool takePlatformEvent(SDL_Event& event) { return SDL_PollEvent(&event) != 0; }

// A page hidden or left for another window pauses play, as a desktop's window
// losing the focus does.
bool takePlatformPlayEvent(SDL_Event& event, bool absencePauses) {
  while (absence.empty()) {
    if (SDL_PollEvent(&event) == 0) return false;
    if (!leavesWindow(event)) return true;
    if (absencePauses) pauseForAbsence(absence);
  }
  event = absence.front();
  absence.pop_front();
  return true;
}

// The page starts the game in the folder its data file fills, with the saves
// the browser kept in profiles/ and records/ (web/pre.js).
std::optional<int> prepareToStart(int, char**) {
  setTickSource({steadyTickSource().now, sleepOnPage});
  return std::nullopt;
}

void enterStartingScreenMode() {}

bool displayToShowOn() { return true; }

// The page copies the saves to the browser's storage and reports a failure on
// its console; the game goes on either way (web/pre.js).
void keepSaves() { EM_ASM(Module.keepSaves()); }
