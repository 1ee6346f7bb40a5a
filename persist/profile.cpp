#include "persist/profile.h"

#include <array>
#include <cstdio>

#include "app/game_app.h"
#include "persist/replace_file.h"

namespace {

constexpr const char* slotPaths[] = {"profiles/profile01.txt", "profiles/profile02.txt", "profiles/profile03.txt",
                                     "profiles/profile04.txt", "profiles/profile05.txt"};

constexpr int nameLength = 30;
constexpr int progressEntries = 100;
constexpr char usedMark = '1';
constexpr char emptyMark = '0';
// Values are stored shifted so that 0 to 9 read as the digits '0' to '9'.
constexpr int valueShift = 48;

// A byte past the end of a short file reads as the end-of-file value (255), so
// a truncated file still loads into names and values of the usual size.
unsigned char readByte(std::FILE* file) { return static_cast<unsigned char>(std::fgetc(file)); }

void readName(std::FILE* file, char* name) {
  for (int i = 0; i < nameLength; ++i) name[i] = static_cast<char>(readByte(file));
}

void readProgress(std::FILE* file, int32_t* progress) {
  for (int i = 0; i < progressEntries; ++i) progress[i] = readByte(file) - valueShift;
}

void reportCannotOpen() { std::puts("Cannot open file "); }

std::array<unsigned char, profileFileSize> encodeProfile(const GameApp& app) {
  std::array<unsigned char, profileFileSize> bytes{};
  bytes[0] = usedMark;
  for (int i = 0; i < nameLength; ++i) bytes[1 + i] = static_cast<unsigned char>(app.playerName[i]);
  for (int i = 0; i < progressEntries; ++i) {
    bytes[1 + nameLength + i] = static_cast<unsigned char>((app.progress[i] + valueShift) & 0xFF);
  }
  return bytes;
}

}  // namespace

const char* profilePath(int32_t slot) { return slotPaths[slot - 1]; }

SlotState readSlotName(int32_t slot, char* name) {
  std::FILE* file = std::fopen(profilePath(slot), "r");
  if (file == nullptr) return SlotState::Unreadable;
  const bool used = readByte(file) != emptyMark;
  if (used) {
    readName(file, name);
    name[nameLength] = '\0';
  }
  std::fclose(file);
  return used ? SlotState::Used : SlotState::Empty;
}

int saveProfile(const GameApp& app) {
  const auto bytes = encodeProfile(app);
  if (replaceFile(profilePath(app.profileSlot), bytes.data(), bytes.size()) != 0) return 1;
  reportCannotOpen();
  return 0;
}

int loadProfile(GameApp& app) {
  std::FILE* file = std::fopen(profilePath(app.profileSlot), "r");
  if (file == nullptr) {
    reportCannotOpen();
    return 0;
  }
  const bool used = readByte(file) != emptyMark;
  if (used) {
    readName(file, app.playerName);
    readProgress(file, app.progress);
  }
  std::fclose(file);
  return used ? 1 : 0;
}
