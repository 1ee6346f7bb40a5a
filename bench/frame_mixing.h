#pragma once

// The console's benchmark can mix the game's sound itself, on the main thread,
// a frame's worth at a time, so that the mixing is counted like the frames are:
// the mixer is then opened without an audio device, and so without an audio
// thread, and SDL starts no timer thread either: the run has one thread, and
// counts the same every time. Ask for it before SDL is started.
void mixInFrames();

// After each presented frame: mixes 12 ms of sound (288 samples at 24000 Hz),
// in the device buffers the mixer asked for, between frameMixingBegins and
// frameMixingEnds.
void mixFrameOfSound();
