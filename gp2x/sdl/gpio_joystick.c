/* The console's buttons as SDL's joystick 0, read from its GPIO device. */
#include "SDL_config.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "SDL_events.h"
#include "SDL_joystick.h"
#include "SDL_sysjoystick.h"
#include "SDL_joystick_c.h"
#include "console_hardware.h"

/* A state device repeats its word at every read; a stand-in gives each change
   once. Reading stops at the first repeat, so neither keeps the game waiting. */
#define MAX_WORDS_PER_UPDATE 16

static int button_device = -1;
static Uint32 buttons_held;

/* SDL takes the count of joysticks found from the answer. */
int SDL_SYS_JoystickInit(void)
{
	button_device = open(CONSOLE_BUTTON_DEVICE, O_RDONLY | O_NONBLOCK | O_NOCTTY);
	return button_device >= 0 ? 1 : 0;
}

const char *SDL_SYS_JoystickName(int index)
{
	return index == 0 ? "GP2X buttons" : NULL;
}

int SDL_SYS_JoystickOpen(SDL_Joystick *joystick)
{
	if (joystick->index != 0 || button_device < 0) {
		SDL_SetError("No such joystick");
		return -1;
	}
	joystick->nbuttons = CONSOLE_BUTTON_COUNT;
	joystick->naxes = 0;
	joystick->nhats = 0;
	joystick->nballs = 0;
	return 0;
}

static int read_button_word(Uint32 *word)
{
	Uint8 bytes[4];
	if (read(button_device, bytes, sizeof bytes) != (ssize_t)sizeof bytes) return 0;
	*word = (Uint32)bytes[0] | (Uint32)bytes[1] << 8 | (Uint32)bytes[2] << 16 | (Uint32)bytes[3] << 24;
	return 1;
}

/* Each button whose bit changed is pressed or released, lowest number first. */
static void report_changes(SDL_Joystick *joystick, Uint32 word)
{
	const Uint32 changed = word ^ buttons_held;
	Uint8 button;
	for (button = 0; button < CONSOLE_BUTTON_COUNT; ++button) {
		const Uint32 bit = (Uint32)1 << button;
		if (changed & bit) SDL_PrivateJoystickButton(joystick, button, (word & bit) ? SDL_PRESSED : SDL_RELEASED);
	}
	buttons_held = word;
}

void SDL_SYS_JoystickUpdate(SDL_Joystick *joystick)
{
	const Uint32 known = (((Uint32)1 << CONSOLE_BUTTON_COUNT) - 1);
	Uint32 word;
	int words;
	for (words = 0; words < MAX_WORDS_PER_UPDATE && read_button_word(&word); ++words) {
		word &= known;
		if (word == buttons_held) break;
		report_changes(joystick, word);
	}
}

void SDL_SYS_JoystickClose(SDL_Joystick *joystick)
{
	(void)joystick;
}

void SDL_SYS_JoystickQuit(void)
{
	if (button_device >= 0) close(button_device);
	button_device = -1;
	buttons_held = 0;
}
