#pragma once
#include <SDL/SDL.h>

#include <optional>

#include "platform/ticks.h"

// What the console, a desktop machine and the web do differently. The build picks
// one of platform_console.cpp, platform_desktop.cpp and platform_web.cpp.

// Takes the next input event from SDL's queue as the game reads it. On the
// console, joystick 0 is read as it is. On the desktop and the web, a pad in
// SDL's standard layout is read as the console's buttons, a key the player gave
// to a movement arrives as that movement's arrow, which moves the menu cursor,
// and Select with Start held together ask to close the game as the window's
// close button does; the desktop's fullscreen keys switch the window without
// reaching the game.
bool takePlatformEvent(SDL_Event& event);

// Like takePlatformEvent, for play. On the desktop and the web the player's own
// keys arrive as the game's keys, and looking away from the window or the page
// pauses play when `absencePauses`.
bool takePlatformPlayEvent(SDL_Event& event, bool absencePauses);

// Called first, before anything opens. The desktop answers its command-line
// options, returning the exit status when the program ends there, and reads the
// player's controls; the console takes no arguments and makes the folders of
// its saves where they are missing; the web's page has made them already.
std::optional<int> prepareToStart(int argc, char** argv);

// The clock the game plays by and how it waits for it: the steady clock, whose
// wait on the web hands the page back to the browser, as nothing else runs there
// meanwhile. It is in force from prepareToStart on.
TickSource platformTickSource();

// Called once the video mode is set: the desktop may start in fullscreen; the
// web reads the player's keys, which SDL names only once its video is open.
void enterStartingScreenMode();

// False on a desktop where the media library found no display and fell back to
// an off-screen driver the player did not ask for: a window there is never seen.
bool displayToShowOn();

// Called once a save is in place. The web copies the saves from the page's
// memory to the browser's lasting storage; elsewhere they are on the disk already.
void keepSaves();
