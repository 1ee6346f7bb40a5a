// Loads arbitrary bytes as a profile slot file. Whatever the file holds, loading
// must stay in bounds and give what the layout defines: a first byte '0' is an
// empty slot that changes nothing; anything else is a used profile whose missing
// name bytes are blanks and missing values those of a new game, and which saves
// back as its first 131 bytes completed so.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/game_app.h"
#include "persist/profile.h"
#include "tests/fuzz/fuzz_dir.h"

namespace {

constexpr const char* slotFile = "profiles/profile01.txt";

GameApp untouchedApp() {
  GameApp app{};
  std::memset(app.playerName, '#', sizeof app.playerName);
  for (int32_t& value : app.progress) value = -1000;
  app.profileSlot = 1;
  return app;
}

constexpr std::size_t progressOffset = 31;

// The file a used profile should save back to: its first 131 bytes after the
// mark, with blanks for missing name bytes and a new game's missing values.
std::string expectedSave(const uint8_t* data, std::size_t size) {
  std::string bytes(profileFileSize, ' ');
  bytes[0] = '1';
  for (std::size_t i = progressOffset; i < profileFileSize; ++i) {
    bytes[i] = static_cast<char>('0' + startingProgress(static_cast<int>(i - progressOffset)));
  }
  for (std::size_t i = 1; i < profileFileSize && i < size; ++i) bytes[i] = static_cast<char>(data[i]);
  return bytes;
}

std::string readBack(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  enterFuzzDirectory(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  writeBytes(slotFile, data, size);
  const bool empty = size > 0 && data[0] == '0';

  char listed[31];
  std::memset(listed, '#', sizeof listed);
  check(readSlotName(1, listed) == (empty ? SlotState::Empty : SlotState::Used));
  if (!empty) check(listed[30] == '\0');

  GameApp app = untouchedApp();
  const GameApp before = app;
  check(loadProfile(app) == (empty ? 0 : 1));
  if (empty) {
    check(std::memcmp(app.playerName, before.playerName, sizeof app.playerName) == 0);
    check(std::memcmp(app.progress, before.progress, sizeof app.progress) == 0);
    return 0;
  }
  check(app.playerName[30] == '#');
  check(std::memcmp(app.playerName, listed, 30) == 0);
  for (int32_t value : app.progress) check(value >= -48 && value <= 207);
  check(saveProfile(app) == 1);
  check(readBack(slotFile) == expectedSave(data, size));
  return 0;
}
