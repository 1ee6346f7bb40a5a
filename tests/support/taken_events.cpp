/*
 * Empties the game's event source through pollEvent, and reduces events to their types so that a
 * test can compare them as numbers.
 */
#include "support/taken_events.h"

#include "platform/events.h"

std::vector<SDL_Event> takeEvents() {
  std::vector<SDL_Event> events;
  SDL_Event event;
  while (pollEvent(event)) events.push_back(event);
  return events;
}

std::vector<int> eventTypes(const std::vector<SDL_Event>& events) {
  std::vector<int> types;
  for (const SDL_Event& event : events) types.push_back(event.type);
  return types;
}
