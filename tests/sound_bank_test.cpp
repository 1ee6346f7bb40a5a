/*
 * Checks how a level's sound effects are loaded, played on request and released, using a real SDL
 * mixer and silent WAV files written to a scratch directory. A test loads the bank, raises flags
 * in the global soundRequests, has them played, and then asks the mixer which chunk sits on which
 * channel. The flags are shared by the whole program, so they are reset before and after each
 * test. The mixer must be open before anything is loaded and stay open until the bank is released.
 */
#include "level/sound_bank.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/requests.h"
#include "level/level_context.h"
#include "support/capture_stdout.h"
#include "support/work_dir.h"

namespace {

const std::vector<std::string> soundNames{"avatar_gun",  "avatar_explode",   "enemy_gun",  "enemy_explode",
                                          "double_fire", "triple_fire",      "points_500", "points_100",
                                          "health_pack", "made_leaderboard", "extra_bomb", "smart_bomb"};

// A two-second silent WAV, long enough to still be playing when a test looks.
std::string silentWav() {
  // 24000 samples a second, two bytes each, for two seconds: 96000 bytes.
  const uint32_t rate = 24000, dataBytes = rate * 2 * 2;
  std::string bytes;
  auto add32 = [&](uint32_t value) {
    // Low byte first: 24000 is 0x5DC0 and goes out as C0 5D 00 00.
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
  };
  auto add16 = [&](uint16_t value) {
    bytes += static_cast<char>(value);
    bytes += static_cast<char>(value >> 8);
  };
  bytes += "RIFF";
  // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, so 96036 here.
  add32(36 + dataBytes);
  bytes += "WAVEfmt ";
  add32(16);
  add16(1);
  add16(1);
  add32(rate);
  add32(rate * 2);
  add16(2);
  add16(16);
  bytes += "data";
  add32(dataBytes);
  bytes += std::string(dataBytes, '\0');
  return bytes;
}

// The mixer as the game opens it, in a directory holding the given effects.
class SoundBankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_Init(SDL_INIT_AUDIO);
    ASSERT_EQ(Mix_OpenAudio(24000, AUDIO_S16LSB, 1, 128), 0) << Mix_GetError();
    // More channels than the twelve effects, so a frame raising every request finds one for each.
    Mix_AllocateChannels(16);
    soundRequests = SoundRequests{};
  }
  void TearDown() override {
    // Chunks are freed while the mixer is still open. After the releasing test this is a second
    // release, on pointers that are already null.
    releaseSoundBank(context.sounds);
    Mix_CloseAudio();
    SDL_Quit();
    soundRequests = SoundRequests{};
  }

  void writeSounds(const std::vector<std::string>& names) {
    std::filesystem::create_directories("sounds/gp2x");
    const std::string wav = silentWav();
    for (const std::string& name : names) writeFile("sounds/gp2x/" + name + ".wav", wav);
  }

  std::string loadPrinting() {
    CaptureStdout out;
    loadSoundBank(context.sounds);
    return out.text();
  }

  std::string playPrinting() {
    CaptureStdout out;
    playRequestedSounds(context);
    return out.text();
  }

  // Every chunk in the order requests are played.
  std::vector<Mix_Chunk*> chunksInPlayOrder() const {
    // Not the order of loading: the enemy gun is second here but third there.
    const SoundBank& bank = context.sounds;
    return {bank.avatarGun, bank.enemyGun,  bank.avatarExplode, bank.enemyExplode,    bank.doubleFire, bank.tripleFire,
            bank.points500, bank.points100, bank.healthPack,    bank.madeLeaderboard, bank.extraBomb,  bank.smartBomb};
  }

  static void raiseEveryRequest() { soundRequests = SoundRequests{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}; }

  static bool noRequestRaised() {
    const SoundRequests& r = soundRequests;
    return (r.avatarGun | r.enemyGun | r.avatarExplode | r.enemyExplode | r.doubleFire | r.tripleFire | r.points500 |
            r.points100 | r.healthPack | r.madeLeaderboard | r.extraBomb | r.smartBomb) == 0;
  }

  WorkDir dir;
  LevelContext context{};
};

}  // namespace

TEST_F(SoundBankTest, EveryRequestOfAFramePlaysOnceInOrderOnItsOwnChannel) {
  writeSounds(soundNames);
  EXPECT_EQ(loadPrinting(), "");
  const std::vector<Mix_Chunk*> chunks = chunksInPlayOrder();
  for (Mix_Chunk* chunk : chunks) ASSERT_NE(chunk, nullptr);

  raiseEveryRequest();
  EXPECT_EQ(playPrinting(), "");
  EXPECT_TRUE(noRequestRaised());
  EXPECT_EQ(Mix_Playing(-1), 12);
  for (int channel = 0; channel < 12; ++channel) EXPECT_EQ(Mix_GetChunk(channel), chunks[channel]) << channel;

  // With the flags cleared, a second call starts nothing; the twelve sounds still playing are
  // those of the first.
  EXPECT_EQ(playPrinting(), "");
  EXPECT_EQ(Mix_Playing(-1), 12);
}

TEST_F(SoundBankTest, ARequestRaisedTwiceInAFramePlaysOnce) {
  writeSounds(soundNames);
  loadPrinting();
  soundRequests.avatarGun = 1;
  soundRequests.avatarGun = 1;
  playRequestedSounds(context);
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_EQ(Mix_GetChunk(0), context.sounds.avatarGun);
  playRequestedSounds(context);
  EXPECT_EQ(Mix_Playing(-1), 1);

  // Channel 0 is still busy with the two-second gun sound, so the next effect lands on channel 1.
  soundRequests.madeLeaderboard = 1;
  playRequestedSounds(context);
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_EQ(Mix_GetChunk(1), context.sounds.madeLeaderboard);
}

TEST_F(SoundBankTest, MissingFilesAreNamedInLoadOrderAndTheirRequestsFailAndClear) {
  EXPECT_EQ(loadPrinting(),
            "Avatar Gun Sound failed to load\n"
            "Avatar Explode Sound failed to load\n"
            "Enemy Gun Sound failed to load\n"
            "Enemy Explode Sound failed to load\n"
            "Double fire Sound failed to load\n"
            "Triple Fire Sound failed to load\n"
            "Points 500 Sound failed to load\n"
            "Points 100 Sound failed to load\n"
            "Health Pack Sound failed to load\n"
            "Made Leaderboard Sound failed to load\n"
            "Extra Bomb Sound failed to load\n"
            "Smart Bomb Sound failed to load\n");
  for (Mix_Chunk* chunk : chunksInPlayOrder()) EXPECT_EQ(chunk, nullptr);

  soundRequests.smartBomb = 1;
  const std::string played = playPrinting();
  EXPECT_EQ(played, "Unable to play WAV file: " + std::string(Mix_GetError()) + "\n");
  // Longer than the message with an empty reason, so the mixer did give one.
  EXPECT_GT(played.size(), std::string("Unable to play WAV file: \n").size());
  EXPECT_TRUE(noRequestRaised());
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SoundBankTest, OneMissingFileSilencesOnlyItsOwnEffect) {
  std::vector<std::string> present = soundNames;
  std::erase(present, "made_leaderboard");
  writeSounds(present);
  EXPECT_EQ(loadPrinting(), "Made Leaderboard Sound failed to load\n");

  raiseEveryRequest();
  const std::string played = playPrinting();
  EXPECT_EQ(played.rfind("Unable to play WAV file: ", 0), 0u);
  // The first newline is also the last character, so just one request failed.
  EXPECT_EQ(played.find('\n'), played.size() - 1);
  EXPECT_TRUE(noRequestRaised());
  EXPECT_EQ(Mix_Playing(-1), 11);
  // A failed request takes no channel: the leaderboard sound would be tenth, on channel 9, and the
  // extra bomb moves up into its place.
  EXPECT_EQ(Mix_GetChunk(8), context.sounds.healthPack);
  EXPECT_EQ(Mix_GetChunk(9), context.sounds.extraBomb);
}

TEST_F(SoundBankTest, AFullMixerDropsTheRequestsThatFindNoChannel) {
  writeSounds(soundNames);
  loadPrinting();
  Mix_AllocateChannels(2);
  // Both guns come before the smart bomb in play order, so they take channels 0 and 1 and the bomb
  // is dropped. Its flag is cleared too, not kept for a later frame.
  soundRequests.avatarGun = soundRequests.enemyGun = soundRequests.smartBomb = 1;
  const std::string played = playPrinting();
  EXPECT_EQ(played, "Unable to play WAV file: " + std::string(Mix_GetError()) + "\n");
  EXPECT_TRUE(noRequestRaised());
  EXPECT_EQ(Mix_GetChunk(0), context.sounds.avatarGun);
  EXPECT_EQ(Mix_GetChunk(1), context.sounds.enemyGun);
}

TEST_F(SoundBankTest, ReleasingStopsAndForgetsEveryEffect) {
  writeSounds(soundNames);
  loadPrinting();
  raiseEveryRequest();
  playRequestedSounds(context);
  // Released while all twelve are still playing, so the channels have to fall silent as well as
  // the pointers become null.
  releaseSoundBank(context.sounds);
  EXPECT_EQ(Mix_Playing(-1), 0);
  for (Mix_Chunk* chunk : chunksInPlayOrder()) EXPECT_EQ(chunk, nullptr);
}
