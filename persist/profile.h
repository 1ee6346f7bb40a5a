#pragma once
#include <cstdint>

struct GameApp;

// A used profile file: the used mark, 30 name bytes and 100 progress bytes.
constexpr int profileFileSize = 131;

constexpr int profileSlotCount = 5;

// The file of a profile slot, 1 to 5, for reading, writing and naming in messages.
const char* profilePath(int32_t slot);

// The value a new game gives progress entry 0 to 99.
int32_t startingProgress(int entry);

enum class SlotState { Unreadable, Empty, Used };

// Reads only what the profile list shows: whether the slot is used and, if it is,
// its 30-character name (zero-terminated after them). A missing file is an empty
// slot, which the first save creates; a file that is there but cannot be read is
// Unreadable. `name` is left alone unless the slot is used. Reports nothing.
SlotState readSlotName(int32_t slot, char* name);

// Both work on the slot of `GameApp.profileSlot` and return 1 on success. On
// failure they print "Cannot open file " and return 0: saving never replaces a
// file that cannot be read or written, and loading a file that is missing or
// cannot be read, or an empty slot (which prints nothing), leaves the app as it was.
int saveProfile(const GameApp& app);
int loadProfile(GameApp& app);
