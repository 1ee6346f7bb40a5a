#pragma once
#include <string>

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
