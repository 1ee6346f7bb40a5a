/*
 * Plays a list of steps against the running game. At each wait of the clock the screen is tested
 * against the current step; once it is recognised and the delay has passed, the step's keys are
 * queued and the next step takes over at a later wait.
 */
#include "support/scripted_player.h"

#include "present/screen.h"
#include "support/fake_clock.h"
#include "support/input.h"

ScriptedPlayer::ScriptedPlayer(std::vector<Step> script) : steps(std::move(script)) {
  // The hook keeps this object's address, so the player must stay in place while the clock can
  // still call it.
  fakeClock::onEveryWait([this] { lookAtScreen(); });
}

void ScriptedPlayer::lookAtScreen() {
  if (next == steps.size()) return;
  Step& step = steps[next];
  if (!recognised) recognised = step.shows(snapshot(screenSurface));
  // With a delay of 2, the recognising wait and the next one return, and the third acts; a delay
  // of 0 acts at once.
  if (!recognised || waited++ < step.delay) return;
  if (step.look) step.look();
  for (SDLKey key : step.keys) tapKey(key);
  ++next;
  recognised = false;
  waited = 0;
}

std::string ScriptedPlayer::reached() const { return next == 0 ? "nothing" : steps[next - 1].name; }

std::function<bool(const Frame&)> headed(const GameApp& app, const char* text) {
  constexpr SDL_Rect topLine{0, 0, 320, 18};
  // Drawn once, here, so the font and back buffer must exist before the script is built.
  const Frame expected = textsAlone(app, {{text, 0, 0}});
  return [expected](const Frame& shown) { return sameArea(shown, expected, topLine); };
}

std::function<bool(const Frame&)> showsPicture(Uint8 red, Uint8 green, Uint8 blue) {
  const Uint16 colour = static_cast<Uint16>(SDL_MapRGB(screenSurface->format, red, green, blue));
  return [colour](const Frame& shown) { return shown.at(160, 120) == colour; };
}

bool anyScreen(const Frame&) { return true; }
