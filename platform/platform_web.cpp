#include <emscripten.h>

#include <cmath>

#include "platform/controls_file.h"
#include "platform/event_translation.h"
#include "platform/platform.h"
#include "platform/ticks.h"

namespace {

EventTranslation translation{};

// The page's Keys panel puts the player's controls here before the start (web/page.js).
constexpr const char* pageControlsFile = "/keys/controls.conf";

// The panel offers the game's own keys to a player who has given none.
EM_JS(void, offerGameControls, (const char* text), {
  if (Module.offerGameControls) Module.offerGameControls(UTF8ToString(text));
});

// The game's ticks on the page's own clock, which keeps fractions of a
// millisecond: the game's tick N begins at pageClockStart + N.
const double pageClockStart = emscripten_get_now();

// Whole milliseconds since the start; the tick count wraps after 49 days.
double pageMilliseconds() { return std::floor(emscripten_get_now() - pageClockStart); }

Uint32 tickAt(double milliseconds) { return static_cast<Uint32>(static_cast<Uint64>(milliseconds)); }

Uint32 pageNow() { return tickAt(pageMilliseconds()); }

// A wait on the page must hand the page back to the browser, or nothing else
// runs there, input included: this sleeps through the browser's event loop
// (the game is built with Asyncify, which takes this as one of its sleeps:
// web/game.cmake), where the C library's sleep would spin. It wakes at the very
// instant the tick begins, give or take a browser's timer's slack: each timer
// waits the whole milliseconds left and is set from a message of its own, as a
// timer set from a timer's callback several deep waits at least 4 ms whatever
// it asks, a frame unit late on the count. The game resumes from a timer's
// callback as emscripten's own sleep resumes it, so that its end is the page's.
EM_JS(void, sleepOnPageUntil, (double deadline), {
  Asyncify.handleSleep(function(wakeUp) {
    var bounce = new MessageChannel();
    function wakeAtDeadline() {
      if (_emscripten_get_now() < deadline) {
        bounce.port2.postMessage(0);
      } else {
        bounce.port1.close();
        wakeUp();
      }
    }
    bounce.port1.onmessage = function() {
      safeSetTimeout(wakeAtDeadline, Math.max(0, Math.floor(deadline - _emscripten_get_now())));
    };
    bounce.port2.postMessage(0);
  });
});

// `tick` is taken as the nearest one ahead.
void sleepOnPage(Uint32 tick) {
  const double now = pageMilliseconds();
  const auto ahead = static_cast<Sint32>(tick - tickAt(now));
  if (ahead > 0) sleepOnPageUntil(pageClockStart + now + ahead);
}

}  // namespace

// Joystick 0 is the page's pad in the standard layout (web/sdl/page_joystick.c).
bool takePlatformEvent(SDL_Event& event) {
  return takeTranslatedEvent(translation, {KeyReader::Menus, false, true, nullptr}, event);
}

// A page hidden or left for another window pauses play, as a desktop's window
// losing the focus does.
bool takePlatformPlayEvent(SDL_Event& event, bool absencePauses) {
  return takeTranslatedEvent(translation, {KeyReader::Play, absencePauses, true, nullptr}, event);
}

// The page starts the game in the folder its data file fills, with the saves
// the browser kept in profiles/ and records/ (web/pre.js).
std::optional<int> prepareToStart(int, char**) {
  setTickSource(platformTickSource());
  return std::nullopt;
}

TickSource platformTickSource() { return {pageNow, sleepOnPage}; }

// The player's controls are read here rather than before the start: SDL 1.2
// names its keys only once its video is open, and the file is read by those
// names.
void enterStartingScreenMode() {
  usePlayerControls(readPlayerControls(pageControlsFile));
  offerGameControls(formatControls(gameControls()).c_str());
}

bool displayToShowOn() { return true; }

// The page copies the saves to the browser's storage and reports a failure on
// its console; the game goes on either way (web/pre.js).
void keepSaves() { EM_ASM(Module.keepSaves()); }
