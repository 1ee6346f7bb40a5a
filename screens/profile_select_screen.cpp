#include "screens/profile_select_screen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "persist/profile.h"
#include "platform/events.h"
#include "platform/ticks.h"
#include "present/screen.h"
#include "screens/menu_input.h"
#include "screens/menu_screen.h"
#include "screens/profile_create_screen.h"

namespace {

constexpr int slotCount = 5;
constexpr int createNewRow = 6;
constexpr char emptySlotName[] = "EMPTY                         ";

struct ProfileList {
  char slotName[slotCount][31];
  bool slotEmpty[slotCount];
  int cursor;
  // The used slot the player pressed B on, 0 while none; it holds even if the
  // cursor moves on later in the same pass.
  int chosenSlot;
  bool fadeInPending;
};

enum class ListResult { Continue, Chosen, Quit, Unreadable };

// A slot file that exists but cannot be read ends the game: its player's
// progress must not be overwritten by a profile created or saved over it.
void reportUnreadable(int32_t slot, int error) {
  std::puts("Cannot open file ");
  std::fprintf(stderr, "Vorteel: cannot read the profile file %s: %s\n", profilePath(slot), std::strerror(error));
}

bool readSlotList(ProfileList& list) {
  for (int i = 0; i < slotCount; ++i) {
    std::memcpy(list.slotName[i], emptySlotName, sizeof emptySlotName);
    list.slotEmpty[i] = true;
  }
  for (int slot = 1; slot <= slotCount; ++slot) {
    const SlotState state = readSlotName(slot, list.slotName[slot - 1]);
    if (state == SlotState::Unreadable) {
      reportUnreadable(slot, errno);
      return false;
    }
    list.slotEmpty[slot - 1] = state == SlotState::Empty;
  }
  return true;
}

void drawList(const GameApp& app, const ProfileList& list) {
  clearToBlack(app.backBuffer);
  drawMenuText(app, "Please choose a profile", 0, 0);
  drawMenuText(app, "Use up/down to select a slot.", 0, 20);
  drawMenuText(app, "B to advance, X to quit.", 0, 40);
  drawMenuText(app, ">", 0, 60 + 20 * list.cursor);
  const char* labels[] = {"Slot 1", "Slot 2", "Slot 3", "Slot 4", "Slot 5"};
  for (int slot = 1; slot <= slotCount; ++slot) {
    drawMenuText(app, labels[slot - 1], 20, 60 + 20 * slot);
    drawMenuText(app, list.slotName[slot - 1], 150, 60 + 20 * slot);
  }
  drawMenuText(app, "Create New", 20, 180);
}

// The detour ends back in the list, read afresh, on "Create New" and fading in.
ListResult createProfile(GameApp& app, ProfileList& list) {
  playMenuSound(app.affirmSound);
  fadeScreen(app.backBuffer, FadeOut, menuFadeDuration);
  profileCreateScreen(app);
  if (quitRequested()) return ListResult::Quit;
  list.cursor = createNewRow;
  list.fadeInPending = true;
  return readSlotList(list) ? ListResult::Continue : ListResult::Unreadable;
}

// A slot that fails to load is not chosen: the profile in memory keeps its own
// slot, so the next save cannot write it over another player's. The list is
// read again to show what the slot holds now.
ListResult loadChosenSlot(GameApp& app, ProfileList& list) {
  const int32_t previousSlot = app.profileSlot;
  app.profileSlot = list.chosenSlot;
  list.chosenSlot = 0;
  if (loadProfile(app) == 1) return ListResult::Chosen;
  app.profileSlot = previousSlot;
  return readSlotList(list) ? ListResult::Continue : ListResult::Unreadable;
}

// Acts on one input; Quit ends the screen with 0 at once.
ListResult handleInput(GameApp& app, ProfileList& list, MenuInput input) {
  switch (input) {
    case MenuInput::Up:
      cursorUp(app, list.cursor, createNewRow);
      return ListResult::Continue;
    case MenuInput::Down:
      cursorDown(app, list.cursor, createNewRow);
      return ListResult::Continue;
    case MenuInput::Advance:
      if (list.cursor == createNewRow) return createProfile(app, list);
      if (!list.slotEmpty[list.cursor - 1]) {
        playMenuSound(app.affirmSound);
        list.chosenSlot = list.cursor;
      }
      return ListResult::Continue;
    case MenuInput::Back: playMenuSound(app.affirmSound); return ListResult::Quit;
    default: return ListResult::Continue;
  }
}

ListResult takeEvents(GameApp& app, ProfileList& list) {
  SDL_Event event;
  while (pollEvent(event)) {
    const ListResult result = handleInput(app, list, readMenuInput(event));
    if (result != ListResult::Continue) return result;
  }
  return quitRequested() ? ListResult::Quit : ListResult::Continue;
}

int resultOf(ListResult result) { return result == ListResult::Unreadable ? profileListUnreadable : 0; }

}  // namespace

int profileSelectScreen(GameApp& app) {
  if (quitRequested()) return 0;
  ProfileList list{};
  list.cursor = 1;
  if (!readSlotList(list)) return profileListUnreadable;
  drawList(app, list);
  fadeScreen(app.backBuffer, FadeIn, menuFadeDuration);
  Uint32 lastPass = currentTicks();
  for (;;) {
    drawList(app, list);
    if (list.fadeInPending) {
      fadeScreen(app.backBuffer, FadeIn, menuFadeDuration);
      list.fadeInPending = false;
    }
    presentFrame(app.backBuffer);
    ListResult result = takeEvents(app, list);
    if (result == ListResult::Continue && list.chosenSlot != 0) result = loadChosenSlot(app, list);
    if (result == ListResult::Chosen) {
      fadeScreen(app.backBuffer, FadeOut, menuFadeDuration);
      return 1;
    }
    if (result != ListResult::Continue) return resultOf(result);
    waitForNextPass(lastPass);
  }
}
