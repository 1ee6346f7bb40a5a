#pragma once
// The sound effects of the game and its menus, synthesised and written as WAV.
#include <string>
#include <vector>

// Returns the files that could not be written.
std::vector<std::string> writeSoundEffects(const std::string& directory);
