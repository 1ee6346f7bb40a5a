#include "platform/events.h"

#include <csignal>

#include "platform/platform.h"

namespace {

bool quitNoted = false;
volatile std::sig_atomic_t quitSignalled = 0;

void noteQuitSignal(int) { quitSignalled = 1; }

void watchSignal(int signal) {
  struct sigaction action {};
  action.sa_handler = noteQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

bool pollEvent(SDL_Event& event) {
  if (!takePlatformEvent(event)) return false;
  if (event.type == SDL_QUIT) quitNoted = true;
  return true;
}

void watchForQuitSignals() {
  watchSignal(SIGINT);
  watchSignal(SIGTERM);
}

bool quitRequested() { return quitNoted || quitSignalled != 0; }

bool quitPending() {
  if (quitRequested()) return true;
  SDL_PumpEvents();
  SDL_Event event;
  if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUITMASK) > 0) quitNoted = true;
  return quitNoted;
}

void forgetQuitRequest() {
  quitNoted = false;
  quitSignalled = 0;
}
