#pragma once
// The game's icon for desktop menus: the silver fighter climbing out of a night
// sky, drawn afresh at every size so that small icons stay crisp.
#include <string>
#include <vector>

#include "tools/raster.h"

// The sizes desktops look for, in pixels.
inline constexpr int iconSizes[] = {16, 24, 32, 48, 64, 128, 256};

Canvas drawIcon(int size);

// Writes icons/hicolor/NxN/apps/vorteel.png under `directory` for every size, as
// the icon theme lays them out; returns the files that could not be written.
std::vector<std::string> writeIcons(const std::string& directory);
