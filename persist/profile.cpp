#include "persist/profile.h"

#include <array>
#include <cstdio>

#include "app/game_app.h"
#include "persist/read_save.h"
#include "persist/replace_file.h"

namespace {

constexpr const char* slotPaths[] = {"profiles/profile01.txt", "profiles/profile02.txt", "profiles/profile03.txt",
                                     "profiles/profile04.txt", "profiles/profile05.txt"};

constexpr int nameLength = 30;
constexpr int progressEntries = 100;
constexpr int nameOffset = 1;
constexpr int progressOffset = nameOffset + nameLength;
constexpr char usedMark = '1';
constexpr char emptyMark = '0';
// Values are stored shifted so that 0 to 9 read as the digits '0' to '9'.
constexpr int valueShift = 48;

using FileBytes = std::array<unsigned char, profileFileSize>;

// The start of a slot file; a file shorter than a profile holds only `count` bytes.
struct SlotFile {
  FileBytes bytes;
  std::size_t count;
};

bool isEmptySlot(const SlotFile& file) { return file.count > 0 && file.bytes[0] == emptyMark; }

// Name bytes a short file lacks are blanks.
void readName(const SlotFile& file, char* name) {
  for (std::size_t i = 0; i < nameLength; ++i) {
    const std::size_t at = nameOffset + i;
    name[i] = at < file.count ? static_cast<char>(file.bytes[at]) : ' ';
  }
}

// Entries a short file lacks keep the values a new game starts with.
void readProgress(const SlotFile& file, int32_t* progress) {
  for (int i = 0; i < progressEntries; ++i) {
    const std::size_t at = progressOffset + static_cast<std::size_t>(i);
    progress[i] = at < file.count ? file.bytes[at] - valueShift : startingProgress(i);
  }
}

void reportCannotOpen() { std::puts("Cannot open file "); }

FileBytes encodeProfile(const GameApp& app) {
  FileBytes bytes{};
  bytes[0] = usedMark;
  for (int i = 0; i < nameLength; ++i) bytes[nameOffset + i] = static_cast<unsigned char>(app.playerName[i]);
  for (int i = 0; i < progressEntries; ++i) {
    bytes[progressOffset + i] = static_cast<unsigned char>((app.progress[i] + valueShift) & 0xFF);
  }
  return bytes;
}

SaveRead readSlotFile(int32_t slot, SlotFile& file) {
  file.count = 0;
  return readSaveStart(profilePath(slot), file.bytes.data(), file.bytes.size(), file.count);
}

}  // namespace

int32_t startingProgress(int entry) { return entry <= 10 ? 3 : 0; }

const char* profilePath(int32_t slot) { return slotPaths[slot - 1]; }

SlotState readSlotName(int32_t slot, char* name) {
  SlotFile file{};
  switch (readSlotFile(slot, file)) {
    case SaveRead::Missing:
      return SlotState::Empty;
    case SaveRead::Unreadable:
      return SlotState::Unreadable;
    case SaveRead::Read:
      break;
  }
  if (isEmptySlot(file)) return SlotState::Empty;
  readName(file, name);
  name[nameLength] = '\0';
  return SlotState::Used;
}

int saveProfile(const GameApp& app) {
  const FileBytes bytes = encodeProfile(app);
  if (replaceFile(profilePath(app.profileSlot), bytes.data(), bytes.size()) != 0) return 1;
  reportCannotOpen();
  return 0;
}

// The whole file is read before anything of the app changes.
int loadProfile(GameApp& app) {
  SlotFile file{};
  if (readSlotFile(app.profileSlot, file) != SaveRead::Read) {
    reportCannotOpen();
    return 0;
  }
  if (isEmptySlot(file)) return 0;
  readName(file, app.playerName);
  readProgress(file, app.progress);
  return 1;
}
