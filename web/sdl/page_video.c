/* The web's screen and keyboard: SDL's video surface is a 320x240 16-bit
   buffer in the program's memory, shown on the page's <canvas id="screen">
   when SDL updates it, and the page's keys and focus reach SDL as a desktop's
   window would send them. The page's listeners only queue what happened: the
   program may be asleep in SDL_Delay then, and is not to be entered; SDL's
   event pump takes the queue. It takes the slot of SDL's framebuffer console
   driver, which the web never builds. */
#include "SDL_config.h"

#include <emscripten.h>

#include "SDL_video.h"
#include "SDL_sysvideo.h"
#include "SDL_pixels_c.h"
#include "SDL_events_c.h"

#define PAGE_WIDTH 320
#define PAGE_HEIGHT 240
#define PAGE_BITS 16
#define PAGE_RED_MASK 0xf800
#define PAGE_GREEN_MASK 0x07e0
#define PAGE_BLUE_MASK 0x001f

/* What the page's listeners queue; PAGE_NO_EVENT once the queue is empty. */
enum page_event {
	PAGE_NO_EVENT,
	PAGE_KEY_DOWN,
	PAGE_KEY_UP,
	PAGE_FOCUS_GAINED,
	PAGE_FOCUS_LOST,
	PAGE_SHOWN,
	PAGE_HIDDEN
};

struct SDL_PrivateVideoData {
	Uint16 *pixels;
	Uint8 *rgba;
	SDL_Rect mode;
	SDL_Rect *modes[2];
};

/* A key by its place on the keyboard (KeyboardEvent.code), as SDL 1.2 names
   the key in that place on a US layout. */
struct page_key {
	const char *code;
	SDLKey sym;
};

static const struct page_key page_keys[] = {
	{"KeyA", SDLK_a}, {"KeyB", SDLK_b}, {"KeyC", SDLK_c}, {"KeyD", SDLK_d}, {"KeyE", SDLK_e},
	{"KeyF", SDLK_f}, {"KeyG", SDLK_g}, {"KeyH", SDLK_h}, {"KeyI", SDLK_i}, {"KeyJ", SDLK_j},
	{"KeyK", SDLK_k}, {"KeyL", SDLK_l}, {"KeyM", SDLK_m}, {"KeyN", SDLK_n}, {"KeyO", SDLK_o},
	{"KeyP", SDLK_p}, {"KeyQ", SDLK_q}, {"KeyR", SDLK_r}, {"KeyS", SDLK_s}, {"KeyT", SDLK_t},
	{"KeyU", SDLK_u}, {"KeyV", SDLK_v}, {"KeyW", SDLK_w}, {"KeyX", SDLK_x}, {"KeyY", SDLK_y},
	{"KeyZ", SDLK_z},
	{"Digit0", SDLK_0}, {"Digit1", SDLK_1}, {"Digit2", SDLK_2}, {"Digit3", SDLK_3}, {"Digit4", SDLK_4},
	{"Digit5", SDLK_5}, {"Digit6", SDLK_6}, {"Digit7", SDLK_7}, {"Digit8", SDLK_8}, {"Digit9", SDLK_9},
	{"ArrowUp", SDLK_UP}, {"ArrowDown", SDLK_DOWN}, {"ArrowLeft", SDLK_LEFT}, {"ArrowRight", SDLK_RIGHT},
	{"Space", SDLK_SPACE}, {"Enter", SDLK_RETURN}, {"Escape", SDLK_ESCAPE}, {"Backspace", SDLK_BACKSPACE},
	{"Tab", SDLK_TAB}, {"Insert", SDLK_INSERT}, {"Delete", SDLK_DELETE}, {"Home", SDLK_HOME},
	{"End", SDLK_END}, {"PageUp", SDLK_PAGEUP}, {"PageDown", SDLK_PAGEDOWN},
	{"ShiftLeft", SDLK_LSHIFT}, {"ShiftRight", SDLK_RSHIFT}, {"ControlLeft", SDLK_LCTRL},
	{"ControlRight", SDLK_RCTRL}, {"AltLeft", SDLK_LALT}, {"AltRight", SDLK_RALT},
	{"MetaLeft", SDLK_LSUPER}, {"MetaRight", SDLK_RSUPER}, {"ContextMenu", SDLK_MENU},
	{"CapsLock", SDLK_CAPSLOCK}, {"NumLock", SDLK_NUMLOCK}, {"ScrollLock", SDLK_SCROLLOCK},
	{"Pause", SDLK_PAUSE}, {"PrintScreen", SDLK_PRINT},
	{"F1", SDLK_F1}, {"F2", SDLK_F2}, {"F3", SDLK_F3}, {"F4", SDLK_F4}, {"F5", SDLK_F5}, {"F6", SDLK_F6},
	{"F7", SDLK_F7}, {"F8", SDLK_F8}, {"F9", SDLK_F9}, {"F10", SDLK_F10}, {"F11", SDLK_F11}, {"F12", SDLK_F12},
	{"Minus", SDLK_MINUS}, {"Equal", SDLK_EQUALS}, {"BracketLeft", SDLK_LEFTBRACKET},
	{"BracketRight", SDLK_RIGHTBRACKET}, {"Backslash", SDLK_BACKSLASH}, {"Semicolon", SDLK_SEMICOLON},
	{"Quote", SDLK_QUOTE}, {"Backquote", SDLK_BACKQUOTE}, {"Comma", SDLK_COMMA}, {"Period", SDLK_PERIOD},
	{"Slash", SDLK_SLASH}, {"IntlBackslash", SDLK_LESS},
	{"Numpad0", SDLK_KP0}, {"Numpad1", SDLK_KP1}, {"Numpad2", SDLK_KP2}, {"Numpad3", SDLK_KP3},
	{"Numpad4", SDLK_KP4}, {"Numpad5", SDLK_KP5}, {"Numpad6", SDLK_KP6}, {"Numpad7", SDLK_KP7},
	{"Numpad8", SDLK_KP8}, {"Numpad9", SDLK_KP9}, {"NumpadDecimal", SDLK_KP_PERIOD},
	{"NumpadDivide", SDLK_KP_DIVIDE}, {"NumpadMultiply", SDLK_KP_MULTIPLY}, {"NumpadSubtract", SDLK_KP_MINUS},
	{"NumpadAdd", SDLK_KP_PLUS}, {"NumpadEnter", SDLK_KP_ENTER}, {"NumpadEqual", SDLK_KP_EQUALS},
};

EM_JS(int, page_has_screen, (void), {
	return typeof document != "undefined" && document.getElementById("screen") != null;
});

EM_JS(void, page_open_screen, (int width, int height), {
	var canvas = document.getElementById("screen");
	canvas.width = width;
	canvas.height = height;
	Module.pageScreen = canvas.getContext("2d");
});

/* The whole frame's RGBA bytes are seen in place, not copied: only the
   rectangle is drawn from them. The view is made afresh each time, as the
   program's memory may have grown and moved since. */
EM_JS(void, page_draw, (const Uint8 *rgba, int x, int y, int w, int h), {
	var screen = Module.pageScreen;
	var width = screen.canvas.width;
	var height = screen.canvas.height;
	var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
	screen.putImageData(new ImageData(pixels, width, height), 0, 0, x, y, w, h);
});

/* Keys with Ctrl, Alt or Meta held and the function keys keep doing what the
   browser does with them (reload, close, its own full screen, its tools);
   every other key is the game's, so arrows and Space do not scroll the page.
   SDL repeats held keys itself (SDL_EnableKeyRepeat), so the browser's
   repeats are dropped. A key typed into one of the page's text fields (the
   Keys panel, web/page.js) is the field's alone, and the field taking the
   keyboard is the game's window losing it, which pauses play. The
   listeners of an earlier start stay; their queue starts empty. */
EM_JS(void, page_listen, (int key_down, int key_up, int focus_gained, int focus_lost, int shown, int hidden), {
	if (Module.pageEvents) {
		Module.pageEvents.length = 0;
		return;
	}
	var events = Module.pageEvents = [];
	function queue(kind, code, unicode) {
		events.push({kind: kind, code: code, unicode: unicode});
	}
	function typedInto(target) {
		return target instanceof HTMLTextAreaElement || target instanceof HTMLInputElement;
	}
	function keyListener(kind) {
		return function(event) {
			if (typedInto(event.target)) return;
			if (!(event.ctrlKey || event.altKey || event.metaKey || /^F[0-9]+$/.test(event.code)))
				event.preventDefault();
			if (!event.repeat) queue(kind, event.code, event.key.length == 1 ? event.key.charCodeAt(0) : 0);
		};
	}
	function fieldListener(kind) {
		return function(event) {
			if (typedInto(event.target)) queue(kind, "", 0);
		};
	}
	window.addEventListener("keydown", keyListener(key_down));
	window.addEventListener("keyup", keyListener(key_up));
	document.addEventListener("focusin", fieldListener(focus_lost));
	document.addEventListener("focusout", fieldListener(focus_gained));
	window.addEventListener("focus", function() { queue(focus_gained, "", 0); });
	window.addEventListener("blur", function() { queue(focus_lost, "", 0); });
	document.addEventListener("visibilitychange", function() { queue(document.hidden ? hidden : shown, "", 0); });
});

/* The oldest queued event's kind, with its key's code and character. */
EM_JS(int, page_take_event, (char *code, int code_size, Uint16 *unicode), {
	var event = Module.pageEvents.shift();
	if (!event) return 0;
	stringToUTF8(event.code, code, code_size);
	HEAPU16[unicode >> 1] = event.unicode;
	return event.kind;
});

static int PAGE_Available(void)
{
	return page_has_screen();
}

static int PAGE_VideoInit(SDL_VideoDevice *video, SDL_PixelFormat *format)
{
	struct SDL_PrivateVideoData *screen = video->hidden;
	format->BitsPerPixel = PAGE_BITS;
	format->BytesPerPixel = PAGE_BITS / 8;
	format->Rmask = PAGE_RED_MASK;
	format->Gmask = PAGE_GREEN_MASK;
	format->Bmask = PAGE_BLUE_MASK;
	screen->mode.w = PAGE_WIDTH;
	screen->mode.h = PAGE_HEIGHT;
	screen->modes[0] = &screen->mode;
	screen->modes[1] = NULL;
	video->info.current_w = PAGE_WIDTH;
	video->info.current_h = PAGE_HEIGHT;
	page_listen(PAGE_KEY_DOWN, PAGE_KEY_UP, PAGE_FOCUS_GAINED, PAGE_FOCUS_LOST, PAGE_SHOWN, PAGE_HIDDEN);
	return 0;
}

/* One mode: SDL picks it for any request it fits, emulating other depths
   with a shadow surface. */
static SDL_Rect **PAGE_ListModes(SDL_VideoDevice *video, SDL_PixelFormat *format, Uint32 flags)
{
	(void)flags;
	return format->BitsPerPixel == PAGE_BITS ? video->hidden->modes : NULL;
}

static void free_screen(struct SDL_PrivateVideoData *screen)
{
	SDL_free(screen->pixels);
	SDL_free(screen->rgba);
	screen->pixels = NULL;
	screen->rgba = NULL;
}

static int allocate_screen(struct SDL_PrivateVideoData *screen)
{
	screen->pixels = SDL_malloc(PAGE_WIDTH * PAGE_HEIGHT * sizeof *screen->pixels);
	screen->rgba = SDL_malloc(PAGE_WIDTH * PAGE_HEIGHT * 4);
	if (screen->pixels && screen->rgba) return 1;
	free_screen(screen);
	SDL_OutOfMemory();
	return 0;
}

/* The one mode, whatever was asked (ListModes): a second call keeps the
   buffers, cleared. */
static SDL_Surface *PAGE_SetVideoMode(SDL_VideoDevice *video, SDL_Surface *current, int width, int height, int bpp, Uint32 flags)
{
	struct SDL_PrivateVideoData *screen = video->hidden;
	(void)width;
	(void)height;
	(void)bpp;
	(void)flags;
	if (screen->pixels == NULL && !allocate_screen(screen)) return NULL;
	if (!SDL_ReallocFormat(current, PAGE_BITS, PAGE_RED_MASK, PAGE_GREEN_MASK, PAGE_BLUE_MASK, 0)) return NULL;
	SDL_memset(screen->pixels, 0, PAGE_WIDTH * PAGE_HEIGHT * sizeof *screen->pixels);
	current->flags = 0;
	current->w = PAGE_WIDTH;
	current->h = PAGE_HEIGHT;
	current->pitch = PAGE_WIDTH * (PAGE_BITS / 8);
	current->pixels = screen->pixels;
	page_open_screen(PAGE_WIDTH, PAGE_HEIGHT);
	return current;
}

/* Each channel widens to 8 bits as this SDL's SDL_GetRGB widens it: its bits
   moved to the top and its highest bits repeated below them (5 bits:
   c << 3 | c >> 2; 6 bits: c << 2 | c >> 4), so black stays 0 and full stays
   255. A picture of the canvas is a 16-bit frame widened by that rule, to be
   compared with another build's frame read as its raw pixels: the desktop's
   sdl12-compat widens through SDL2, as c * 255 / (2^bits - 1) rounded down,
   which is a step lower for most values. */
static void widen_pixel(Uint16 pixel, Uint8 *rgba)
{
	const Uint8 red = pixel >> 11;
	const Uint8 green = (pixel >> 5) & 0x3f;
	const Uint8 blue = pixel & 0x1f;
	rgba[0] = red << 3 | red >> 2;
	rgba[1] = green << 2 | green >> 4;
	rgba[2] = blue << 3 | blue >> 2;
	rgba[3] = 0xff;
}

static void show_rect(struct SDL_PrivateVideoData *screen, const SDL_Rect *rect)
{
	int x, y;
	for (y = rect->y; y < rect->y + rect->h; ++y) {
		const int row = y * PAGE_WIDTH;
		for (x = rect->x; x < rect->x + rect->w; ++x)
			widen_pixel(screen->pixels[row + x], screen->rgba + (row + x) * 4);
	}
	page_draw(screen->rgba, rect->x, rect->y, rect->w, rect->h);
}

/* SDL_UpdateRects passes rectangles as the program gave them: the part of
   one on the screen, false when there is none. */
static int clip_to_screen(const SDL_Rect *rect, SDL_Rect *clipped)
{
	const int left = SDL_max(rect->x, 0);
	const int top = SDL_max(rect->y, 0);
	const int right = SDL_min(rect->x + rect->w, PAGE_WIDTH);
	const int bottom = SDL_min(rect->y + rect->h, PAGE_HEIGHT);
	if (right <= left || bottom <= top) return 0;
	clipped->x = left;
	clipped->y = top;
	clipped->w = right - left;
	clipped->h = bottom - top;
	return 1;
}

static void PAGE_UpdateRects(SDL_VideoDevice *video, int count, SDL_Rect *rects)
{
	SDL_Rect shown;
	int i;
	for (i = 0; i < count; ++i)
		if (clip_to_screen(&rects[i], &shown)) show_rect(video->hidden, &shown);
}

/* No palette: the screen is never 8-bit. */
static int PAGE_SetColors(SDL_VideoDevice *video, int first, int count, SDL_Color *colors)
{
	(void)video;
	(void)first;
	(void)count;
	(void)colors;
	return 0;
}

static int PAGE_AllocHWSurface(SDL_VideoDevice *video, SDL_Surface *surface)
{
	(void)video;
	(void)surface;
	return -1;
}

static void PAGE_FreeHWSurface(SDL_VideoDevice *video, SDL_Surface *surface)
{
	(void)video;
	(void)surface;
}

static int PAGE_LockHWSurface(SDL_VideoDevice *video, SDL_Surface *surface)
{
	(void)video;
	(void)surface;
	return 0;
}

static void PAGE_UnlockHWSurface(SDL_VideoDevice *video, SDL_Surface *surface)
{
	(void)video;
	(void)surface;
}

static void PAGE_InitOSKeymap(SDL_VideoDevice *video)
{
	(void)video;
}

static SDLKey key_of_code(const char *code)
{
	size_t i;
	for (i = 0; i < SDL_arraysize(page_keys); ++i)
		if (SDL_strcmp(page_keys[i].code, code) == 0) return page_keys[i].sym;
	return SDLK_UNKNOWN;
}

/* As SDL's desktop drivers, a character only with a press, and only when the
   program asked for them (SDL_EnableUNICODE). */
static void post_key(Uint8 state, const char *code, Uint16 unicode)
{
	SDL_keysym keysym;
	SDL_memset(&keysym, 0, sizeof keysym);
	keysym.sym = key_of_code(code);
	if (keysym.sym == SDLK_UNKNOWN) return;
	if (state == SDL_PRESSED && SDL_TranslateUNICODE) keysym.unicode = unicode;
	SDL_PrivateKeyboard(state, &keysym);
}

/* The window's focus is the keyboard's; a hidden page is a minimised window. */
static void post_event(int kind, const char *code, Uint16 unicode)
{
	switch (kind) {
	case PAGE_KEY_DOWN:
		post_key(SDL_PRESSED, code, unicode);
		break;
	case PAGE_KEY_UP:
		post_key(SDL_RELEASED, code, unicode);
		break;
	case PAGE_FOCUS_GAINED:
	case PAGE_FOCUS_LOST:
		SDL_PrivateAppActive(kind == PAGE_FOCUS_GAINED, SDL_APPINPUTFOCUS);
		break;
	case PAGE_SHOWN:
	case PAGE_HIDDEN:
		SDL_PrivateAppActive(kind == PAGE_SHOWN, SDL_APPACTIVE);
		break;
	}
}

static void PAGE_PumpEvents(SDL_VideoDevice *video)
{
	char code[32];
	Uint16 unicode;
	int kind;
	(void)video;
	while ((kind = page_take_event(code, sizeof code, &unicode)) != PAGE_NO_EVENT)
		post_event(kind, code, unicode);
}

/* The canvas keeps the last frame; the page's listeners stay for a later start. */
static void PAGE_VideoQuit(SDL_VideoDevice *video)
{
	if (video->screen) video->screen->pixels = NULL;
	free_screen(video->hidden);
}

static void PAGE_DeleteDevice(SDL_VideoDevice *device)
{
	SDL_free(device->hidden);
	SDL_free(device);
}

static SDL_VideoDevice *PAGE_CreateDevice(int index)
{
	SDL_VideoDevice *device = SDL_calloc(1, sizeof *device);
	(void)index;
	if (device) device->hidden = SDL_calloc(1, sizeof *device->hidden);
	if (device == NULL || device->hidden == NULL) {
		SDL_OutOfMemory();
		SDL_free(device);
		return NULL;
	}
	device->VideoInit = PAGE_VideoInit;
	device->ListModes = PAGE_ListModes;
	device->SetVideoMode = PAGE_SetVideoMode;
	device->SetColors = PAGE_SetColors;
	device->UpdateRects = PAGE_UpdateRects;
	device->VideoQuit = PAGE_VideoQuit;
	device->AllocHWSurface = PAGE_AllocHWSurface;
	device->LockHWSurface = PAGE_LockHWSurface;
	device->UnlockHWSurface = PAGE_UnlockHWSurface;
	device->FreeHWSurface = PAGE_FreeHWSurface;
	device->InitOSKeymap = PAGE_InitOSKeymap;
	device->PumpEvents = PAGE_PumpEvents;
	device->free = PAGE_DeleteDevice;
	return device;
}

VideoBootStrap FBCON_bootstrap = {"page", "The page's canvas", PAGE_Available, PAGE_CreateDevice};
