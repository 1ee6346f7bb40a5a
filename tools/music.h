#pragma once
// The five tunes of the game.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/score.h"

struct Tune {
  std::string path;   // under the runtime directory
  Score (*compose)();
  uint32_t serial;    // the Ogg stream serial, fixed so that the file never changes
};

const std::vector<Tune>& allTunes();
// Composes, renders and encodes one tune; returns the files that could not be written.
std::vector<std::string> writeTune(const std::string& directory, const Tune& tune);
