/* The console's screen: SDL's video surface is the framebuffer itself, mapped
   into memory, so a present is one copy. Unlike SDL's own framebuffer console
   driver it needs no VT keyboard and no mouse: the console has neither, and the
   buttons arrive as joystick 0. It takes that driver's slot in SDL's list. */
#include "SDL_config.h"

#include <fcntl.h>
#include <linux/fb.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "SDL_video.h"
#include "SDL_sysvideo.h"
#include "SDL_pixels_c.h"
#include "SDL_events_c.h"
#include "console_hardware.h"

/* SDL enters through the bootstrap entry at the end: its probe checks the device, then creation
   allocates the video device with this record as its hidden state and fills in the function table.
   VideoInit opens the framebuffer and describes the single mode, SetVideoMode maps the memory and
   points SDL's surface into it, and VideoQuit undoes both. The record carries the descriptor and
   the mapping between those calls; a device of -1 and a null mapping mean that nothing is held. */
struct SDL_PrivateVideoData {
	int device;
	Uint8 *mapped;
	size_t mapped_length;
	SDL_Rect mode;
	SDL_Rect *modes[2];
};

static int CONSOLE_Available(void)
{
	/* Tries the same read-write access that VideoInit needs, and leaves nothing open. */
	const int device = open(CONSOLE_FRAMEBUFFER_DEVICE, O_RDWR);
	if (device < 0) return 0;
	close(device);
	return 1;
}

static int CONSOLE_VideoInit(SDL_VideoDevice *video, SDL_PixelFormat *format)
{
	struct SDL_PrivateVideoData *screen = video->hidden;
	screen->device = open(CONSOLE_FRAMEBUFFER_DEVICE, O_RDWR);
	if (screen->device < 0) {
		SDL_SetError("Unable to open %s", CONSOLE_FRAMEBUFFER_DEVICE);
		return -1;
	}
	/* A program started by exec does not inherit the screen. */
	fcntl(screen->device, F_SETFD, FD_CLOEXEC);
	format->BitsPerPixel = CONSOLE_SCREEN_BITS;
	format->BytesPerPixel = CONSOLE_SCREEN_BITS / 8;
	format->Rmask = CONSOLE_RED_MASK;
	format->Gmask = CONSOLE_GREEN_MASK;
	format->Bmask = CONSOLE_BLUE_MASK;
	screen->mode.w = CONSOLE_SCREEN_WIDTH;
	screen->mode.h = CONSOLE_SCREEN_HEIGHT;
	/* SDL walks the list up to a null entry, so the second slot is the terminator. The list points
	   into this record and lives as long as it does. */
	screen->modes[0] = &screen->mode;
	screen->modes[1] = NULL;
	video->info.current_w = CONSOLE_SCREEN_WIDTH;
	video->info.current_h = CONSOLE_SCREEN_HEIGHT;
	return 0;
}

static SDL_Rect **CONSOLE_ListModes(SDL_VideoDevice *video, SDL_PixelFormat *format, Uint32 flags)
{
	(void)flags;
	/* Null tells SDL that no size exists at that depth: 16 bits gets the one 320x240 entry, 8 or
	   32 gets nothing. */
	return format->BitsPerPixel == CONSOLE_SCREEN_BITS ? video->hidden->modes : NULL;
}

/* Asks the device for the console's mode; a device already in it is left be. */
static int set_screen_mode(int device, struct fb_var_screeninfo *mode)
{
	if (ioctl(device, FBIOGET_VSCREENINFO, mode) < 0) return -1;
	if (mode->xres == CONSOLE_SCREEN_WIDTH && mode->yres == CONSOLE_SCREEN_HEIGHT &&
	    mode->bits_per_pixel == CONSOLE_SCREEN_BITS)
		return 0;
	mode->xres = mode->xres_virtual = CONSOLE_SCREEN_WIDTH;
	mode->yres = mode->yres_virtual = CONSOLE_SCREEN_HEIGHT;
	mode->xoffset = mode->yoffset = 0;
	mode->bits_per_pixel = CONSOLE_SCREEN_BITS;
	if (ioctl(device, FBIOPUT_VSCREENINFO, mode) < 0) return -1;
	/* Read back so that the caller judges the mode the device really took, not the one asked for. */
	return ioctl(device, FBIOGET_VSCREENINFO, mode);
}

static SDL_Surface *CONSOLE_SetVideoMode(SDL_VideoDevice *video, SDL_Surface *current, int width, int height, int bpp, Uint32 flags)
{
	struct SDL_PrivateVideoData *screen = video->hidden;
	struct fb_var_screeninfo mode;
	struct fb_fix_screeninfo fixed;
	(void)flags;
	if (width != CONSOLE_SCREEN_WIDTH || height != CONSOLE_SCREEN_HEIGHT || bpp != CONSOLE_SCREEN_BITS) {
		SDL_SetError("The screen has only its 320x240 16-bit mode");
		return NULL;
	}
	/* The order matters: both calls must fill their structures before the fields are tested, and
	   the fixed information follows the mode change because the line length can depend on the
	   mode. A larger resolution is accepted, and the picture then covers only part of it. */
	if (set_screen_mode(screen->device, &mode) < 0 || ioctl(screen->device, FBIOGET_FSCREENINFO, &fixed) < 0 ||
	    mode.bits_per_pixel != CONSOLE_SCREEN_BITS || mode.xres < CONSOLE_SCREEN_WIDTH ||
	    mode.yres < CONSOLE_SCREEN_HEIGHT) {
		SDL_SetError("Unable to set the screen's 320x240 16-bit mode");
		return NULL;
	}
	/* Mapped once and reused by later mode changes; VideoQuit releases it, also when a step below
	   fails. */
	if (screen->mapped == NULL) {
		void *mapped = mmap(NULL, fixed.smem_len, PROT_READ | PROT_WRITE, MAP_SHARED, screen->device, 0);
		if (mapped == MAP_FAILED) {
			SDL_SetError("Unable to map the screen's memory");
			return NULL;
		}
		screen->mapped = mapped;
		screen->mapped_length = fixed.smem_len;
	}
	if (!SDL_ReallocFormat(current, CONSOLE_SCREEN_BITS, CONSOLE_RED_MASK, CONSOLE_GREEN_MASK, CONSOLE_BLUE_MASK, 0))
		return NULL;
	/* With neither SDL_HWSURFACE nor SDL_DOUBLEBUF set, SDL_Flip ends in UpdateRects. */
	current->flags = SDL_FULLSCREEN;
	current->w = CONSOLE_SCREEN_WIDTH;
	current->h = CONSOLE_SCREEN_HEIGHT;
	current->pitch = (Uint16)fixed.line_length;
	/* The surface starts at the visible corner: with 640-byte lines, offsets of 2 rows and 8
	   pixels give 2 * 640 + 8 * 2 = 1296 bytes into the mapping. */
	current->pixels = screen->mapped + mode.yoffset * fixed.line_length + mode.xoffset * (CONSOLE_SCREEN_BITS / 8);
	SDL_memset(current->pixels, 0, current->pitch * current->h);
	return current;
}

/* The surface is the screen: what is drawn is already shown. */
static void CONSOLE_UpdateRects(SDL_VideoDevice *video, int count, SDL_Rect *rects)
{
	(void)video;
	(void)count;
	(void)rects;
}

static int CONSOLE_SetColors(SDL_VideoDevice *video, int first, int count, SDL_Color *colors)
{
	(void)video;
	(void)first;
	(void)count;
	(void)colors;
	/* Zero means the colours were not set: an RGB565 screen has no palette. */
	return 0;
}

static int CONSOLE_AllocHWSurface(SDL_VideoDevice *video, SDL_Surface *surface)
{
	(void)video;
	(void)surface;
	/* Refusing makes SDL fall back to system memory for the surface. */
	return -1;
}

static void CONSOLE_FreeHWSurface(SDL_VideoDevice *video, SDL_Surface *surface)
{
	(void)video;
	(void)surface;
}

static int CONSOLE_LockHWSurface(SDL_VideoDevice *video, SDL_Surface *surface)
{
	(void)video;
	(void)surface;
	return 0;
}

static void CONSOLE_UnlockHWSurface(SDL_VideoDevice *video, SDL_Surface *surface)
{
	(void)video;
	(void)surface;
}

static void CONSOLE_InitOSKeymap(SDL_VideoDevice *video)
{
	(void)video;
}

/* No keyboard: the buttons are polled by SDL's joystick update. */
static void CONSOLE_PumpEvents(SDL_VideoDevice *video)
{
	(void)video;
}

static void CONSOLE_VideoQuit(SDL_VideoDevice *video)
{
	struct SDL_PrivateVideoData *screen = video->hidden;
	/* SDL frees the screen surface afterwards, and these pixels came from mmap, not from its
	   allocator, so the pointer must be gone by then. */
	if (video->screen) video->screen->pixels = NULL;
	if (screen->mapped) munmap(screen->mapped, screen->mapped_length);
	/* The resets leave a second call nothing to release and make a later SetVideoMode map afresh. */
	screen->mapped = NULL;
	if (screen->device >= 0) close(screen->device);
	screen->device = -1;
}

static void CONSOLE_DeleteDevice(SDL_VideoDevice *device)
{
	/* The device holds the pointer to the record, so the record is freed first. */
	SDL_free(device->hidden);
	SDL_free(device);
}

static SDL_VideoDevice *CONSOLE_CreateDevice(int index)
{
	SDL_VideoDevice *device = SDL_calloc(1, sizeof *device);
	(void)index;
	if (device) device->hidden = SDL_calloc(1, sizeof *device->hidden);
	if (device == NULL || device->hidden == NULL) {
		SDL_OutOfMemory();
		/* Serves both failures: the device is either null, which free ignores, or has no record to
		   release. */
		SDL_free(device);
		return NULL;
	}
	/* The zero left by calloc is a valid descriptor, which VideoQuit would close even if VideoInit
	   had never opened the screen. */
	device->hidden->device = -1;
	device->VideoInit = CONSOLE_VideoInit;
	device->ListModes = CONSOLE_ListModes;
	device->SetVideoMode = CONSOLE_SetVideoMode;
	device->SetColors = CONSOLE_SetColors;
	device->UpdateRects = CONSOLE_UpdateRects;
	device->VideoQuit = CONSOLE_VideoQuit;
	device->AllocHWSurface = CONSOLE_AllocHWSurface;
	device->LockHWSurface = CONSOLE_LockHWSurface;
	device->UnlockHWSurface = CONSOLE_UnlockHWSurface;
	device->FreeHWSurface = CONSOLE_FreeHWSurface;
	device->InitOSKeymap = CONSOLE_InitOSKeymap;
	device->PumpEvents = CONSOLE_PumpEvents;
	device->free = CONSOLE_DeleteDevice;
	return device;
}

/* The first string is the name SDL_VIDEODRIVER is matched against. */
VideoBootStrap FBCON_bootstrap = {"gp2x", "GP2X framebuffer", CONSOLE_Available, CONSOLE_CreateDevice};
