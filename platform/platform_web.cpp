#include <emscripten.h>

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

// A wait on the page must hand the page back to the browser, or nothing else
// runs there, input included: SDL_Delay sleeps through the browser's event loop
// (the game is built with Asyncify), where the C library's sleep would spin.
void sleepOnPage(Uint32 tick) {
  const auto ahead = static_cast<Sint32>(tick - currentTicks());
  if (ahead > 0) SDL_Delay(static_cast<Uint32>(ahead));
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

TickSource platformTickSource() { return {steadyTickSource().now, sleepOnPage}; }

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
