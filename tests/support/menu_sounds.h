#pragma once
#include <SDL/SDL_mixer.h>

#include <vector>

#include "app/game_app.h"

// Swaps the menu sounds of `app` for long silent chunks of their own, so that a
// test can count how often each was started; puts the real ones back afterwards.
struct MenuSoundCounter {
  explicit MenuSoundCounter(GameApp& app);
  ~MenuSoundCounter();
  MenuSoundCounter(const MenuSoundCounter&) = delete;
  MenuSoundCounter& operator=(const MenuSoundCounter&) = delete;

  int toggles() const;
  int affirms() const;

 private:
  GameApp& app;
  Mix_Chunk* savedToggle;
  Mix_Chunk* savedAffirm;
  std::vector<Uint8> silence;
  Mix_Chunk* toggle;
  Mix_Chunk* affirm;
};
