/* The web's pad: the page's Gamepad API as SDL's joystick 0, in SDL's
   standard game-controller layout, as the desktop's pads arrive through
   sdl12-compat (platform/gamepad.h). SDL 1.2 counts its joysticks once, at
   start, and a page's pads come and go: joystick 0 is always there, and is
   the first connected pad the browser maps in its "standard" layout, or a pad
   at rest while there is none. A pad pulled out, or given up for another,
   thus lets go of everything it held. A pad the browser does not map is not
   played: its buttons and axes are numbered as its maker chose, and read in
   the standard layout they would press at random. The API is read, not
   listened to: SDL's event pump calls the update, wherever the game pumps
   (fades included), and it posts what changed since the last look. This is
   the one joystick driver the web builds, in the place of SDL's dummy. */
#include "SDL_config.h"

#include <emscripten.h>

#include "SDL_joystick.h"
#include "SDL_sysjoystick.h"
#include "SDL_joystick_c.h"

/* Buttons 0 south, 1 east, 2 west, 3 north, 4 back, 5 guide, 6 start, 7 and 8
   the stick clicks, 9 and 10 the shoulders, 11 to 14 the d-pad; axes 0 to 3
   the sticks, 4 and 5 the triggers. */
#define PAGE_PAD_BUTTONS 15
#define PAGE_PAD_AXES 6

/* The pad's buttons and axes in the standard layout; all zero for a pad at
   rest. The browser's standard mapping numbers its buttons otherwise (0 to
   3 the face buttons, 4 and 5 the shoulders, 6 and 7 the triggers, 8 back,
   9 start, 10 and 11 the stick clicks, 12 to 15 the d-pad, 16 guide), gives
   its sticks from -1 to 1, y downwards, and its triggers as the values of
   buttons 6 and 7, from 0 to 1, which SDL's layout gives from 0 to 32767.
   Without a pad, both are left as they are. */
EM_JS(void, page_read_pad, (Uint8 *buttons, Sint16 *axes), {
	var pads = typeof navigator != "undefined" && navigator.getGamepads ? navigator.getGamepads() : [];
	var pad = Array.prototype.find.call(pads, function(pad) { return pad && pad.connected && pad.mapping == "standard"; });
	if (!pad) return;
	var fromStandard = [0, 1, 2, 3, 8, 16, 9, 10, 11, 4, 5, 12, 13, 14, 15];
	function pressed(index) {
		return index < pad.buttons.length && pad.buttons[index].pressed ? 1 : 0;
	}
	function axis(value) {
		return Math.max(-32768, Math.min(32767, Math.round((value || 0) * 32767)));
	}
	function trigger(index) {
		return index < pad.buttons.length ? axis(pad.buttons[index].value) : 0;
	}
	fromStandard.forEach(function(index, button) { HEAPU8[buttons + button] = pressed(index); });
	var values = [axis(pad.axes[0]), axis(pad.axes[1]), axis(pad.axes[2]), axis(pad.axes[3]), trigger(6), trigger(7)];
	values.forEach(function(value, index) { HEAP16[(axes >> 1) + index] = value; });
});

/* Joystick 0, whether a pad is there or not. */
int SDL_SYS_JoystickInit(void)
{
	return 1;
}

const char *SDL_SYS_JoystickName(int index)
{
	(void)index;
	return "The page's pad";
}

int SDL_SYS_JoystickOpen(SDL_Joystick *joystick)
{
	joystick->nbuttons = PAGE_PAD_BUTTONS;
	joystick->naxes = PAGE_PAD_AXES;
	joystick->nhats = 0;
	joystick->nballs = 0;
	return 0;
}

/* SDL's own record of the joystick is the state last posted; a pad at rest
   is all zeros. */
void SDL_SYS_JoystickUpdate(SDL_Joystick *joystick)
{
	Uint8 buttons[PAGE_PAD_BUTTONS] = {0};
	Sint16 axes[PAGE_PAD_AXES] = {0};
	int i;
	page_read_pad(buttons, axes);
	for (i = 0; i < PAGE_PAD_AXES; ++i)
		if (joystick->axes[i] != axes[i]) SDL_PrivateJoystickAxis(joystick, i, axes[i]);
	for (i = 0; i < PAGE_PAD_BUTTONS; ++i)
		if (joystick->buttons[i] != buttons[i]) SDL_PrivateJoystickButton(joystick, i, buttons[i]);
}

void SDL_SYS_JoystickClose(SDL_Joystick *joystick)
{
	(void)joystick;
}

void SDL_SYS_JoystickQuit(void)
{
}
