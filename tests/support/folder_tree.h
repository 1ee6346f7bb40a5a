#pragma once
#include <string>
#include <vector>

// Folders listed and removed through opendir and readdir: the C++ library of the
// console's build has no directory iterators, so std::filesystem can neither
// list a folder there nor remove one with its contents.

// The names in `folder` but "." and "..", none if it cannot be read.
std::vector<std::string> namesIn(const std::string& folder);
// Every path below `root` ("root/name"...), each folder before what it holds;
// links are listed, never followed.
std::vector<std::string> pathsUnder(const std::string& root);
// Removes `path` and, for a folder, all it holds, as far as it can.
void removeTree(const std::string& path);
