#pragma once
// One picture of every generated picture, enlarged, for looking them over.
#include <string>
#include <vector>

#include "tools/pictures.h"

bool writeContactSheet(const std::string& path, const std::vector<ShownPicture>& pictures);
