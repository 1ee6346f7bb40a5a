/*
 * Feeds the game from SDL's queue: translated events still waiting go out before another is
 * polled, and the leave chord sees each one last, turning the completing press into SDL_QUIT.
 */
#include "platform/event_translation.h"

#include "platform/focus_pause.h"

namespace {

bool isKeyEvent(const SDL_Event& event) { return event.type == SDL_KEYDOWN || event.type == SDL_KEYUP; }

bool takeUnchordedEvent(EventTranslation& translation, const EventReading& reading, SDL_Event& event) {
  // A pad event may translate to nothing, so one call can use up several SDL events.
  while (translation.translated.empty()) {
    if (SDL_PollEvent(&event) == 0) return false;
    if (reading.keptFromGame != nullptr && reading.keptFromGame(event)) continue;
    if (isPadEvent(event) && reading.padInStandardLayout) {
      translatePadEvent(translation.pad, event, translation.translated);
    } else if (reading.reader == KeyReader::Play && leavesWindow(event)) {
      if (reading.absencePauses) pauseForAbsence(translation.translated);
    } else if (!isKeyEvent(event) || translateKey(event, reading.reader)) {
      return true;
    }
  }
  event = translation.translated.front();
  translation.translated.pop_front();
  return true;
}

}  // namespace

bool takeTranslatedEvent(EventTranslation& translation, const EventReading& reading, SDL_Event& event) {
  if (!takeUnchordedEvent(translation, reading, event)) return false;
  // With a translated pad, the chord sees console buttons 8 and 9, not the pad's 6 and 4.
  if (completesLeaveChord(translation.leaveChord, event)) {
    event = SDL_Event{};
    event.type = SDL_QUIT;
  }
  return true;
}
