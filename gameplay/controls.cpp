#include "gameplay/controls.h"

#include <SDL/SDL_mixer.h>

#include <iterator>

#include "gameplay/avatar.h"
#include "gameplay/master_volume.h"
#include "gameplay/requests.h"

namespace {

constexpr float normalSpeed = 2.0f;
constexpr float fastSpeed = 5.0f;

constexpr int32_t volumeStep = 10;
// The last volume that may still be raised: 120 is as loud as it goes.
constexpr int32_t volumeRaiseLimit = 119;

// A control holds its flag while pressed; `press` runs before the flag is set and
// `release` after it is cleared. Controls without a flag act on press only.
struct Control {
  uint8_t Avatar::*hold;
  void (*press)(Avatar&);
  void (*release)(Avatar&);
};

// A second press while the first is still registered as held does not unpause.
void togglePause(Avatar& avatar) {
  if (paused == 0)
    paused = 1;
  else if (avatar.holdPause == 0)
    paused = 0;
}

void unpause(Avatar&) { paused = 0; }

void requestQuit(Avatar& avatar) { avatar.quitRequest = 1; }

void speedUp(Avatar& avatar) {
  if (paused == 0) avatar.body.speed = fastSpeed;
}

void slowDown(Avatar& avatar) { avatar.body.speed = normalSpeed; }

void dropSmartBomb(Avatar& avatar) {
  if (paused == 0) requestSmartBomb(avatar);
}

// Fire-left fires on the very next update.
void primeFire(Avatar& avatar) {
  if (paused == 0) avatar.fireTimer = avatar.fireInterval;
}

// The console's fire-left button also ends a pause; the desktop key does not.
void primeFireOrUnpause(Avatar& avatar) {
  primeFire(avatar);
  paused = 0;
}

void applyVolume() {
  Mix_Volume(-1, masterVolume);
  Mix_VolumeMusic(masterVolume);
}

void volumeUp(Avatar&) {
  if (masterVolume <= volumeRaiseLimit) masterVolume += volumeStep;
  applyVolume();
}

void volumeDown(Avatar&) {
  if (masterVolume > 0) masterVolume -= volumeStep;
  applyVolume();
}

constexpr Control moveUp{&Avatar::holdUp, nullptr, nullptr};
constexpr Control moveUpLeft{&Avatar::holdUpLeft, nullptr, nullptr};
constexpr Control moveLeft{&Avatar::holdLeft, nullptr, nullptr};
constexpr Control moveDownLeft{&Avatar::holdDownLeft, nullptr, nullptr};
constexpr Control moveDown{&Avatar::holdDown, nullptr, nullptr};
constexpr Control moveDownRight{&Avatar::holdDownRight, nullptr, nullptr};
constexpr Control moveRight{&Avatar::holdRight, nullptr, nullptr};
constexpr Control moveUpRight{&Avatar::holdUpRight, nullptr, nullptr};
constexpr Control pause{&Avatar::holdPause, togglePause, nullptr};
constexpr Control selectQuit{&Avatar::holdSelect, requestQuit, nullptr};
constexpr Control escapeQuit{nullptr, requestQuit, nullptr};
constexpr Control fast{&Avatar::holdFast, speedUp, slowDown};
constexpr Control smartBomb{&Avatar::holdBomb, dropSmartBomb, nullptr};
constexpr Control fireLeftButton{&Avatar::holdFireLeft, primeFireOrUnpause, nullptr};
constexpr Control fireLeftKey{&Avatar::holdFireLeft, primeFire, nullptr};
constexpr Control fireRight{&Avatar::holdFireRight, nullptr, nullptr};
constexpr Control fireUp{&Avatar::holdFireUp, nullptr, nullptr};
constexpr Control fireDown{&Avatar::holdFireDown, nullptr, nullptr};
constexpr Control louder{&Avatar::holdVolumeUp, volumeUp, nullptr};
constexpr Control quieter{&Avatar::holdVolumeDown, volumeDown, nullptr};
constexpr Control spaceUnpause{nullptr, unpause, nullptr};

// The console's buttons 0 to 17; the stick reports its eight directions as 0 to 7.
constexpr const Control* buttonControls[] = {
    &moveUp,         &moveUpLeft,  &moveLeft, &moveDownLeft, &moveDown, &moveDownRight,
    &moveRight,      &moveUpRight, &pause,    &selectQuit,   &fast,     &smartBomb,
    &fireLeftButton, &fireRight,   &fireUp,   &fireDown,     &louder,   &quieter,
};

struct KeyControl {
  SDLKey key;
  const Control* control;
};

// The desktop keyboard standing in for the console.
constexpr KeyControl keyControls[] = {
    {SDLK_UP, &moveUp},       {SDLK_LEFT, &moveLeft}, {SDLK_DOWN, &moveDown},
    {SDLK_RIGHT, &moveRight}, {SDLK_p, &pause},       {SDLK_ESCAPE, &escapeQuit},
    {SDLK_e, &fast},          {SDLK_q, &smartBomb},   {SDLK_a, &fireLeftKey},
    {SDLK_d, &fireRight},     {SDLK_w, &fireUp},      {SDLK_s, &fireDown},
    {SDLK_l, &louder},        {SDLK_k, &quieter},     {SDLK_SPACE, &spaceUnpause},
};

const Control* controlForButton(Uint8 button) {
  if (button >= std::size(buttonControls)) return nullptr;
  return buttonControls[button];
}

const Control* controlForKey(SDLKey key) {
  for (const KeyControl& binding : keyControls)
    if (binding.key == key) return binding.control;
  return nullptr;
}

void pressControl(Avatar& avatar, const Control* control) {
  if (control == nullptr) return;
  if (control->press != nullptr) control->press(avatar);
  if (control->hold != nullptr) avatar.*control->hold = 1;
}

void releaseControl(Avatar& avatar, const Control* control) {
  if (control == nullptr || control->hold == nullptr) return;
  avatar.*control->hold = 0;
  if (control->release != nullptr) control->release(avatar);
}

}  // namespace

void applyControl(Avatar& avatar, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: pressControl(avatar, controlForKey(event.key.keysym.sym)); break;
    case SDL_KEYUP: releaseControl(avatar, controlForKey(event.key.keysym.sym)); break;
    case SDL_JOYBUTTONDOWN: pressControl(avatar, controlForButton(event.jbutton.button)); break;
    case SDL_JOYBUTTONUP: releaseControl(avatar, controlForButton(event.jbutton.button)); break;
    default: break;
  }
}
