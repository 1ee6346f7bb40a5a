#include "platform/events.h"

#include <csignal>

#include "platform/platform.h"

namespace {

bool quitNoted = false;
volatile std::sig_atomic_t quitSignalled = 0;

constexpr int quitSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The first signal asks the game to leave through its shut-down; the handlers
// then step aside, so a second one ends a game that is stuck at once.
void noteQuitSignal(int) {
  quitSignalled = 1;
  for (int signal : quitSignals) std::signal(signal, SIG_DFL);
}

void watchSignal(int signal) {
  struct sigaction action {};
  action.sa_handler = noteQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

bool noted(bool taken, const SDL_Event& event) {
  if (taken && event.type == SDL_QUIT) quitNoted = true;
  return taken;
}

}  // namespace

bool pollEvent(SDL_Event& event) { return noted(takePlatformEvent(event), event); }

bool pollPlayEvent(SDL_Event& event, bool absencePauses) {
  return noted(takePlatformPlayEvent(event, absencePauses), event);
}

// A reader of the traces that has gone away (a closed terminal, a pipe) is no
// reason to end the game: the failed write is ignored and play goes on.
void watchForQuitSignals() {
  for (int signal : quitSignals) watchSignal(signal);
  std::signal(SIGPIPE, SIG_IGN);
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
