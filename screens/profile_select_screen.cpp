#include "screens/profile_select_screen.h"

#include <cstdio>
#include <cstring>

#include "app/events.h"
#include "persist/profile.h"
#include "present/screen.h"
#include "present/ticks.h"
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

enum class ListResult { Continue, Quit };

bool readSlotList(ProfileList& list) {
  for (int i = 0; i < slotCount; ++i) {
    std::memcpy(list.slotName[i], emptySlotName, sizeof emptySlotName);
    list.slotEmpty[i] = true;
  }
  for (int slot = 1; slot <= slotCount; ++slot) {
    const SlotState state = readSlotName(slot, list.slotName[slot - 1]);
    if (state == SlotState::Unreadable) {
      std::puts("Cannot open file ");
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
bool createProfile(GameApp& app, ProfileList& list) {
  playMenuSound(app.affirmSound);
  fadeScreen(app.backBuffer, FadeOut, menuFadeDuration);
  profileCreateScreen(app);
  list.cursor = createNewRow;
  list.fadeInPending = true;
  return readSlotList(list);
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
      if (list.cursor == createNewRow) {
        if (!createProfile(app, list)) return ListResult::Quit;
      } else if (!list.slotEmpty[list.cursor - 1]) {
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
    if (handleInput(app, list, readMenuInput(event)) == ListResult::Quit) return ListResult::Quit;
  }
  return ListResult::Continue;
}

}  // namespace

int profileSelectScreen(GameApp& app) {
  ProfileList list{};
  list.cursor = 1;
  if (!readSlotList(list)) return 0;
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
    if (takeEvents(app, list) == ListResult::Quit) return 0;
    if (list.chosenSlot != 0) {
      app.profileSlot = list.chosenSlot;
      loadProfile(app);
      fadeScreen(app.backBuffer, FadeOut, menuFadeDuration);
      return 1;
    }
    waitForNextPass(lastPass);
  }
}
