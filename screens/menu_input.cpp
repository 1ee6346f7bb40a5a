/*
 * Turns raw SDL key and button presses into MenuInput values, so that the screens treat the
 * keyboard and the console's controls alike.
 */
#include "screens/menu_input.h"

namespace {

MenuInput fromKey(SDLKey key) {
  switch (key) {
    case SDLK_UP: return MenuInput::Up;
    case SDLK_DOWN: return MenuInput::Down;
    case SDLK_LEFT: return MenuInput::Left;
    case SDLK_RIGHT: return MenuInput::Right;
    case SDLK_SPACE: return MenuInput::Advance;
    case SDLK_ESCAPE: return MenuInput::Back;
    default: return MenuInput::None;
  }
}

// The console's stick directions are buttons 0 (up), 2 (left), 4 (down) and
// 6 (right); B is 13 and X is 15.
MenuInput fromButton(Uint8 button) {
  switch (button) {
    case 0: return MenuInput::Up;
    case 4: return MenuInput::Down;
    case 2: return MenuInput::Left;
    case 6: return MenuInput::Right;
    case 13: return MenuInput::Advance;
    case 15: return MenuInput::Back;
    default: return MenuInput::None;
  }
}

}  // namespace

MenuInput readMenuInput(const SDL_Event& event) {
  // The type is checked first because key and jbutton share storage in the SDL_Event union; the
  // member that does not match the type holds no usable code.
  if (event.type == SDL_KEYDOWN) return fromKey(event.key.keysym.sym);
  if (event.type == SDL_JOYBUTTONDOWN) return fromButton(event.jbutton.button);
  return MenuInput::None;
}
