/*
 * Brings the game up in a fixed order and takes it down again, with GameApp holding what the two
 * share. startUp first claims the working directory, then opens SDL and video, and only those
 * steps can make it return false; the joystick, sound and font calls after them go unchecked. The
 * default profile is filled in during start-up, so screens find usable progress before a profile
 * is loaded. shutDown releases what startUp opened and ends by handing over to the launcher.
 */
#include "app/game_app.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "gameplay/master_volume.h"
#include "persist/profile.h"
#include "persist/stale_saves.h"
#include "platform/events.h"
#include "platform/launcher.h"
#include "platform/platform.h"
#include "platform/runtime_lock.h"
#include "present/screen.h"
#include "present/text.h"

namespace {

constexpr Uint32 sdlSubsystems = SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;
constexpr Uint32 backBufferFlags = SDL_HWSURFACE | SDL_SRCCOLORKEY | SDL_SRCALPHA;

// The last argument makes SDL_mixer close the file handle itself, so there is nothing to release
// here but the chunk.
Mix_Chunk* loadMenuSound(const char* path) { return Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1); }

void setDefaultProfile(GameApp& app) {
  for (int entry = 0; entry < 100; ++entry) app.progress[entry] = startingProgress(entry);
  // The name becomes 'A' and 29 blanks, with the terminator in the 31st and last byte.
  std::memset(app.playerName, ' ', 30);
  app.playerName[0] = 'A';
  app.playerName[30] = '\0';
}

// Every screen draws into the back buffer and presents it on the video surface:
// without either there is no game to play, only a crash on the first picture.
void reportStartUpFailure(const char* what) { std::fprintf(stderr, "Vorteel: %s: %s\n", what, SDL_GetError()); }

bool openVideo(GameApp& app) {
  SDL_ShowCursor(0);
  screenSurface = SDL_SetVideoMode(320, 240, 16, 0);
  if (screenSurface == nullptr) {
    reportStartUpFailure("cannot set the 320x240 16-bit video mode");
    return false;
  }
  if (!displayToShowOn()) {
    std::fputs("Vorteel: there is no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)\n", stderr);
    return false;
  }
  enterStartingScreenMode();
  app.backBuffer = SDL_CreateRGBSurface(backBufferFlags, 320, 240, 16, 0, 0, 0, 0);
  SDL_ShowCursor(0);
  if (app.backBuffer == nullptr) {
    std::puts("SDL_SetVideoMode screen not initialised.");
    reportStartUpFailure("cannot create the 320x240 back buffer");
    return false;
  }
  SDL_WM_SetCaption("Vorteel", nullptr);
  return true;
}

void reportSecondGame() {
  std::error_code unknown;
  std::fprintf(stderr, "Vorteel: another game is already running in %s\n",
               std::filesystem::current_path(unknown).c_str());
}

void openAudio() {
  // At 24000 samples a second, a buffer of 128 lasts about 5.3 ms, which keeps sounds close to
  // their cause.
  Mix_OpenAudio(24000, AUDIO_S16LSB, 1, 128);
  Mix_AllocateChannels(16);
}

}  // namespace

bool startUp(GameApp& app) {
  // Before anything is opened, written or cleaned up: the folder may be another game's.
  if (!holdRuntimeFolder()) {
    reportSecondGame();
    return false;
  }
  SDL_Init(sdlSubsystems);
  watchForQuitSignals();
  if (!openVideo(app)) {
    // Undoes what has been done so far, so the caller must not call shutDown after a false return.
    SDL_Quit();
    releaseRuntimeFolder();
    return false;
  }
  SDL_JoystickOpen(0);
  TTF_Init();
  openAudio();
  app.font = TTF_OpenFont("fonts/xirod.ttf", 8);
  setDefaultProfile(app);
  // Channel -1 means every allocated channel, so this has to follow the allocation in openAudio.
  Mix_Volume(-1, masterVolume);
  Mix_VolumeMusic(masterVolume);
  app.toggleSound = loadMenuSound("sounds/gp2x/toggle_sound.wav");
  app.affirmSound = loadMenuSound("sounds/gp2x/affirm_sound.wav");
  removeStaleSaveFiles();
  return true;
}

void shutDown(GameApp& app) {
  SDL_FreeSurface(app.backBuffer);
  app.backBuffer = nullptr;
  Mix_FreeChunk(app.toggleSound);
  Mix_FreeChunk(app.affirmSound);
  app.toggleSound = app.affirmSound = nullptr;
  Mix_CloseAudio();
  // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
  if (app.font != nullptr) TTF_CloseFont(app.font);
  app.font = nullptr;
  TTF_Quit();
  // The folder is released before the handover, because a successful execv replaces the process
  // and nothing after it runs.
  releaseRuntimeFolder();
  handOverToLauncher();
}

void drawText(const GameApp& app, SDL_Surface* surface, const char* text, int x, int y, int red, int green,
              int blue) {
  drawTextOn(surface, app.font, text, x, y, red, green, blue);
}

void playMenuSound(Mix_Chunk* sound) { Mix_PlayChannel(-1, sound, 0); }
