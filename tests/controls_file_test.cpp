/*
 * Checks how the controls file is found, read and printed. Most cases sit in one table: each row
 * is put on disk, read with readControlsFile, and compared with the game's own controls plus the
 * row's changes and with the exact list of faults. The remaining tests cover a missing file, one
 * without read permission, printing with formatControls and reading that back, and the path chosen
 * from the environment. Tests that touch the disk work in their own WorkDir.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls_file.h"
#include "support/child_process.h"
#include "support/work_dir.h"

namespace {

using Keys = std::vector<SDLKey>;
using Change = std::pair<const char*, Keys>;

// An unknown name is a mistake in the table: it fails the test but returns 0, so the caller still
// has a valid index and the other rows still run.
int actionNamed(const std::string& name) {
  for (int action = 0; action < controlActionCount; ++action)
    if (name == controlActions[action].name) return action;
  ADD_FAILURE() << "no action " << name;
  return 0;
}

// Each change replaces an action's whole key list and does not add to it.
PlayerControls gameControlsWith(const std::vector<Change>& changes) {
  PlayerControls controls = gameControls();
  for (const auto& [action, keys] : changes) controls.keys[actionNamed(action)] = keys;
  return controls;
}

// Compares action by action, so that a failure names the case and the action instead of printing
// two whole sets of keys.
void expectControls(const PlayerControls& seen, const PlayerControls& expected, const std::string& label) {
  for (int action = 0; action < controlActionCount; ++action)
    EXPECT_EQ(seen.keys[action], expected.keys[action]) << label << ": " << controlActions[action].name;
}

// What stands at the controls file's path.
enum class Kind { File, Folder, Fifo, Link };

struct FileCase {
  const char* name;
  // A std::string because one row contains a zero byte. That row passes its length, 31, since a
  // plain literal would end at the zero.
  std::string text;
  // Only what differs from the game's controls. An action that loses its default key to another
  // must be listed too, as pause is with no keys once volume up takes p.
  std::vector<Change> changes;
  std::vector<std::string> faults;  // after the path
  Kind kind = Kind::File;
  // Used by Kind::Link only.
  const char* linkTo = nullptr;
};

// Shared by the folder, the FIFO and the link to a device, which are refused for the same reason.
const std::string notRegular = ": cannot read the controls file (it is not a regular file), so every control keeps its default";

const FileCase fileCases[] = {
    {"empty", "", {}, {}},
    {"comments only", "# my keys\n\n   # fire left = j\n\t\n", {}, {}},
    {"one action changed", "fire left = j\n", {{"fire left", {SDLK_j}}}, {}},
    {"several keys, any case and spacing, line ends of either kind",
     "  Fire   LEFT=J,Right  Ctrl , a\r\nmove down = m\n",
     {{"fire left", {SDLK_j, SDLK_RCTRL, SDLK_a}}, {"move down", {SDLK_m}}},
     {}},
    {"a key given takes it from the action it was the default of", "fire left = d\nfire right = a\nvolume up = p\n",
     {{"fire left", {SDLK_d}}, {"fire right", {SDLK_a}}, {"volume up", {SDLK_p}}, {"pause", {}}},
     {}},
    {"the comma key by its name", "fire left = Comma, .\n", {{"fire left", {SDLK_COMMA, SDLK_PERIOD}}}, {}},
    {"a byte-order mark before the first line", "\xEF\xBB\xBF" "fire left = j\n", {{"fire left", {SDLK_j}}}, {}},
    {"unknown action", "jump = x\nfire left = j\n", {{"fire left", {SDLK_j}}}, {":1: unknown action \"jump\""}},
    {"unknown key", "fire left = j, foo\nfire right = h\n", {{"fire right", {SDLK_h}}},
     {":1: unknown key \"foo\", so fire left keeps its default"}},
    {"control bytes in a name are shown escaped", std::string("fire left = i\0x\nfire up = \x1b[1m\n", 31), {},
     {":1: unknown key \"i\\x00x\", so fire left keeps its default",
      ":2: unknown key \"\\x1B[1m\", so fire up keeps its default"}},
    {"delete and the eight-bit controls are shown escaped, other UTF-8 as written",
     "fire left = a\x7f\nfire up = \xc2\x9b" "1m\nfire down = \xc2\x80\xc2\xa0\xc3\xa9\n", {},
     {":1: unknown key \"a\\x7F\", so fire left keeps its default",
      ":2: unknown key \"\\xC2\\x9B1m\", so fire up keeps its default",
      ":3: unknown key \"\\xC2\\x80\xc2\xa0\xc3\xa9\", so fire down keeps its default"}},
    {"malformed lines", "fire left j\nfire right =\nfire up = w,,s\nsmart bomb = b\nfire down = x,\n",
     {{"smart bomb", {SDLK_b}}},
     {":1: expected \"action = key\", found \"fire left j\"", ":2: no key given, so fire right keeps its default",
      ":3: a key name is missing between commas, so fire up keeps its default",
      ":5: a key name is missing between commas, so fire down keeps its default"}},
    {"duplicate key and duplicate action", "fire left = j\n\npause = J\nfire left = h\n", {{"fire left", {SDLK_j}}},
     {":3: key \"j\" is already given to fire left on line 1, so pause keeps its default",
      ":4: fire left already has keys from line 1"}},
    {"longer than any controls file", "fire left = j\n" + std::string(32 * 1024, '#'), {},
     {": cannot read the controls file (it is longer than 32 KiB), so every control keeps its default"}},
    {"exactly 32 KiB", "fire left = j\n" + std::string(32 * 1024 - 14, '#'), {{"fire left", {SDLK_j}}}, {}},
    {"one byte more", "fire left = j\n" + std::string(32 * 1024 - 13, '#'), {},
     {": cannot read the controls file (it is longer than 32 KiB), so every control keeps its default"}},
    // Files of the kernel's that give more than their size says, and fail as they are read.
    {"a file that grows past 32 KiB as it is read", "", {},
     {": cannot read the controls file (it is longer than 32 KiB), so every control keeps its default"}, Kind::Link,
     "/proc/kallsyms"},
    {"a file that fails as it is read", "", {},
     {": cannot read the controls file (Input/output error), so every control keeps its default"}, Kind::Link,
     "/proc/self/mem"},
    {"a folder", "", {}, {notRegular}, Kind::Folder},
    {"a FIFO, which would block the start", "", {}, {notRegular}, Kind::Fifo},
    {"a link to a device without end", "", {}, {notRegular}, Kind::Link, "/dev/zero"},
};

void place(const FileCase& row, const std::string& path) {
  // The row before may have left a folder, a FIFO or a link here. Writing through an old link
  // would write to its target; remove_all takes away the link itself.
  std::filesystem::remove_all(path);
  switch (row.kind) {
    case Kind::File: writeFile(path, row.text); break;
    case Kind::Folder: std::filesystem::create_directory(path); break;
    case Kind::Fifo: mkfifo(path.c_str(), 0644); break;
    case Kind::Link: std::filesystem::create_symlink(row.linkTo, path); break;
  }
}

}  // namespace

// A reading that hangs or fills the memory is ended by the alarm and fails the test.
TEST(ControlsFile, ReadsOverTheGamesControlsAndNamesEveryFaultWithItsLine) {
  WorkDir dir;
  const std::string path = dir.path + "/controls.conf";
  for (const FileCase& row : fileCases) {
    place(row, path);
    // Started afresh for each row and cancelled straight after the reading, so the 60 seconds
    // cover one file and not the whole table.
    alarm(60);
    const ControlsReading reading = readControlsFile(path);
    alarm(0);
    expectControls(reading.controls, gameControlsWith(row.changes), row.name);
    std::vector<std::string> faults;
    for (const std::string& fault : row.faults) faults.push_back(path + fault);
    // The lists are compared whole, so an extra, missing or misordered fault fails the row.
    EXPECT_EQ(reading.faults, faults) << row.name;
  }
}

TEST(ControlsFile, AMissingFileIsTheGamesControlsWithoutAWord) {
  WorkDir dir;
  const ControlsReading reading = readControlsFile(dir.path + "/controls.conf");
  expectControls(reading.controls, gameControls(), "missing");
  // A file that is not there is the normal case, unlike one that is there but cannot be read,
  // which the next test expects to be reported.
  EXPECT_TRUE(reading.faults.empty());
}

TEST(ControlsFile, AnUnreadableFileIsReportedAndEveryControlKeepsItsDefault) {
  WorkDir dir;
  const std::string path = dir.path + "/controls.conf";
  writeFile(path, "fire left = j\n");
  chmod(path.c_str(), 0);
  const std::string seen = dir.path + "/seen.txt";
  // Mode 0 does not stop a privileged user, so the reading runs without privileges. The function
  // can only answer with a number, so the faults come back through a file.
  const int answer = runUnprivileged([&] {
    const ControlsReading reading = readControlsFile(path);
    std::string faults;
    for (const std::string& fault : reading.faults) faults += fault + "\n";
    writeFile(seen, faults);
    return reading.controls.keys == gameControls().keys ? 0 : 1;
  });
  if (answer == cannotDropPrivileges) GTEST_SKIP() << "file permissions do not bind here";
  EXPECT_EQ(answer, 0) << "the controls are the game's own";
  // Each fault was written with a newline, so this also proves that there was exactly one.
  EXPECT_EQ(readFile(seen),
            path + ": cannot read the controls file (Permission denied), so every control keeps its default\n");
}

// What --print-controls writes is a file that reads back as the same controls,
// an action left without a key included.
TEST(ControlsFile, PrintedControlsReadBackAsTheSame) {
  WorkDir dir;
  const std::string path = dir.path + "/controls.conf";
  // Fire left takes d, the default of fire right, which is left with no key. The comma has to be
  // given by name, since the sign itself separates keys.
  writeFile(path, "fire left = D, j\nmove up = i, up\nvolume down = right ctrl, comma\n");
  const PlayerControls controls = readControlsFile(path).controls;
  const std::string printed = formatControls(controls);
  // The newline in front ties the match to the start of a line.
  EXPECT_NE(printed.find("\nfire left = d, j\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\n# fire right has no key\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\nvolume down = right ctrl, comma\n"), std::string::npos) << printed;
  writeFile(path, printed);
  const ControlsReading again = readControlsFile(path);
  // A printed "fire right =" would be a fault, so an action without a key is printed as a comment.
  // On reading back, fire right first has its default d again and loses it once more to fire left.
  EXPECT_TRUE(again.faults.empty());
  expectControls(again.controls, controls, "read back");
}

TEST(ControlsFile, PrintsTheGamesControlsOneActionALine) {
  const std::string printed = formatControls(gameControls());
  // Skips whatever is printed above the first action; from there on the text, including the order
  // of the actions, must match exactly.
  const std::string actions = printed.substr(printed.find("\nmove up"));
  EXPECT_EQ(actions,
            "\nmove up = up\nmove down = down\nmove left = left\nmove right = right\nfire left = a\nfire right = d\n"
            "fire up = w\nfire down = s\nfast movement = e\nsmart bomb = q\npause = p\nunpause = space\n"
            "quit level = escape\nvolume up = l\nvolume down = k\n");
}

// A relative config home is no config home: it would name another file from every folder.
TEST(ControlsFile, LivesInTheConfigHomeOrUnderHome) {
  // Null stands for an unset variable. An empty or relative config home is passed over in favour
  // of .config under home, and with neither variable set the path is empty.
  const struct {
    const char* config;
    const char* home;
    std::string path;
  } rows[] = {
      {"/cfg", "/home/p", "/cfg/vorteel/controls.conf"},
      {nullptr, "/home/p", "/home/p/.config/vorteel/controls.conf"},
      {"", "/home/p", "/home/p/.config/vorteel/controls.conf"},
      {"cfg", "/home/p", "/home/p/.config/vorteel/controls.conf"},
      {nullptr, nullptr, ""},
  };
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Copied before the loop, because changing the environment may invalidate what getenv returned.
  // The pointers themselves serve afterwards only to tell whether a variable was set.
  const std::string savedHome = home != nullptr ? home : "";
  const std::string savedConfig = config != nullptr ? config : "";
  for (const auto& row : rows) {
    if (row.config != nullptr) setenv("XDG_CONFIG_HOME", row.config, 1);
    else unsetenv("XDG_CONFIG_HOME");
    if (row.home != nullptr) setenv("HOME", row.home, 1);
    else unsetenv("HOME");
    EXPECT_EQ(controlsFilePath(), row.path);
  }
  // The last row leaves both variables unset, so only those that were set before need putting
  // back. A new last row would have to keep that true.
  if (home != nullptr) setenv("HOME", savedHome.c_str(), 1);
  if (config != nullptr) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}
