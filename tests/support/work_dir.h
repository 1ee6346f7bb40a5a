#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// A fresh temporary directory that becomes the working directory for the life of
// a test, and is removed afterwards. `linkAssets` makes it look like an installed
// game: the generated pictures, sounds, music and font, and empty profile slots.
struct WorkDir {
  WorkDir();
  ~WorkDir();
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  void linkAssets() const;
  void createEmptyProfiles() const;
  std::string path;
  std::string previous;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
// The names in `folder` that begin with a dot, where a save keeps its temporary file.
std::vector<std::string> hiddenFilesIn(const std::string& folder);
// The permission bits of the file at `path` (after links), 0 if it is missing.
mode_t modeOf(const std::string& path);
// Whether `path` is itself a symbolic link (the console's C++ library answers
// std::filesystem::is_symlink through the link).
bool isLink(const std::string& path);
