#ifndef VORTEEL_GP2X_CONSOLE_HARDWARE_H
#define VORTEEL_GP2X_CONSOLE_HARDWARE_H

/* What the console's drivers assume of its hardware, all in one place. None of
   it could be checked on a real console: it is what the console's own SDL
   reported and what its kernel is documented to offer. */

/* The buttons. Reading the GPIO device gives one 32-bit little-endian word of
   the buttons held, bit N set while SDL's joystick button N is held: the stick's
   eight directions 0 to 7 (0 up, clockwise), Start 8, Select 9, the shoulders
   10 and 11, the face buttons 12 to 15, volume up 16 and down 17. Every read
   gives the current word; a stand-in that gives each change once (a FIFO) reads
   the same way. A diagonal may come as its own bit or as its two neighbours. */
#define CONSOLE_BUTTON_DEVICE "/dev/GPIO"
#define CONSOLE_BUTTON_COUNT 18

/* The screen: the first framebuffer device, 320x240 in 16-bit RGB565. */
#define CONSOLE_FRAMEBUFFER_DEVICE "/dev/fb0"
#define CONSOLE_SCREEN_WIDTH 320
#define CONSOLE_SCREEN_HEIGHT 240
#define CONSOLE_SCREEN_BITS 16
#define CONSOLE_RED_MASK 0xF800
#define CONSOLE_GREEN_MASK 0x07E0
#define CONSOLE_BLUE_MASK 0x001F

/* The sound: SDL's own OSS driver on /dev/dsp, asked for what the game opens,
   24000 Hz mono signed 16-bit, in two fragments of the mixer's 128 samples
   (256 bytes each, 10.7 ms in all); a rate the device does not have is
   converted by SDL. The volume buttons change the game's own volume, as the
   game's controls say, not the device's mixer. */

#endif
