#pragma once
#include <string>
#include <vector>

#include "platform/player_controls.h"

// The player's controls file: one "action = key, key ..." per line, "#" comment
// lines and blank lines, over the game's own controls.

// $XDG_CONFIG_HOME/vorteel/controls.conf, or ~/.config/vorteel/controls.conf when
// that is not set or not an absolute path; empty when there is no home either.
std::string controlsFilePath();

struct ControlsReading {
  PlayerControls controls;
  // One line per fault, naming the file and the line; nothing for a missing file.
  // Only a regular file of at most 32 KiB is read.
  std::vector<std::string> faults;
};

// A line with a fault counts for nothing: its action keeps the game's keys. A key
// or an action given twice belongs to the first line that gives it. A key the file
// gives to one action is taken from any other action that had it by default.
ControlsReading readControlsFile(const std::string& path);

// Reads the player's own file at `path` (controlsFilePath() on the desktop), each
// fault a line on standard error.
PlayerControls readPlayerControls(const std::string& path);

// The controls in the file's own format, ready to be edited and read back.
std::string formatControls(const PlayerControls& controls);
