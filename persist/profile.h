#pragma once
#include <cstdint>

struct GameApp;

// A used profile file: the used mark, 30 name bytes and 100 progress bytes.
constexpr int profileFileSize = 131;

// The file of a profile slot, 1 to 5.
const char* profilePath(int32_t slot);

enum class SlotState { Unreadable, Empty, Used };

// Reads only what the profile list shows: whether the slot is used and, if it is,
// its 30-character name (zero-terminated after them). `name` is left alone
// otherwise. Reports nothing.
SlotState readSlotName(int32_t slot, char* name);

// Both work on the slot of `GameApp.profileSlot` and return 1 on success, 0 when
// the file cannot be written or opened, or (loading) when the slot is empty.
int saveProfile(const GameApp& app);
int loadProfile(GameApp& app);
