#include "support/menu_sounds.h"

namespace {

// Enough channels that no start is refused while a test counts, and chunks long
// enough (a minute at the game's 24000 Hz, mono, 16 bits) that none ends first.
constexpr int countingChannels = 128;
constexpr int gameChannels = 16;
constexpr std::size_t silenceBytes = 24000 * 2 * 60;

int channelsPlaying(Mix_Chunk* chunk) {
  int playing = 0;
  for (int channel = 0; channel < countingChannels; ++channel) {
    if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk) ++playing;
  }
  return playing;
}

}  // namespace

MenuSoundCounter::MenuSoundCounter(GameApp& counted)
    : app(counted), savedToggle(counted.toggleSound), savedAffirm(counted.affirmSound), silence(silenceBytes, 0) {
  Mix_HaltChannel(-1);
  Mix_AllocateChannels(countingChannels);
  toggle = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
  affirm = Mix_QuickLoad_RAW(silence.data(), static_cast<Uint32>(silence.size()));
  app.toggleSound = toggle;
  app.affirmSound = affirm;
}

MenuSoundCounter::~MenuSoundCounter() {
  Mix_HaltChannel(-1);
  Mix_AllocateChannels(gameChannels);
  app.toggleSound = savedToggle;
  app.affirmSound = savedAffirm;
  Mix_FreeChunk(toggle);
  Mix_FreeChunk(affirm);
}

int MenuSoundCounter::toggles() const { return channelsPlaying(toggle); }

int MenuSoundCounter::affirms() const { return channelsPlaying(affirm); }
