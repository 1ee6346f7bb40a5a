/*
 * Gives a test a temporary working directory, and helpers to read, write and inspect files. The
 * destructor returns to the previous directory before it deletes the tree. linkAssets links the
 * asset folders but creates records and profiles as real folders, so files written there go away
 * with the tree.
 */
#include "support/work_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/folder_tree.h"

namespace fs = std::filesystem;

WorkDir::WorkDir() {
  std::string pattern = (fs::temp_directory_path() / "vorteel-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
  path = pattern;
  previous = fs::current_path().string();
  fs::current_path(path);
}

WorkDir::~WorkDir() {
  fs::current_path(previous);
  removeTree(path);
}

void WorkDir::linkAssets() const {
  for (const char* folder : {"fonts", "sprites", "backgrounds", "sounds", "music"}) {
    const fs::path source = fs::path(VORTEEL_ASSET_DIR) / folder;
    // An asset folder that was not generated is left out rather than linked to nothing.
    if (fs::exists(source)) fs::create_directory_symlink(source, fs::path(path) / folder);
  }
  fs::create_directories(fs::path(path) / "records");
  createEmptyProfiles();
}

void WorkDir::createEmptyProfiles() const {
  fs::create_directories(fs::path(path) / "profiles");
  for (int slot = 1; slot <= 5; ++slot) {
    writeFile(path + "/profiles/profile0" + std::to_string(slot) + ".txt", "0");
  }
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool fileExists(const std::string& path) { return fs::exists(path); }

std::vector<std::string> hiddenFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : namesIn(folder)) {
    if (name.starts_with('.')) names.push_back(name);
  }
  return names;
}

mode_t modeOf(const std::string& path) {
  struct stat status {};
  // The mask drops the file type and keeps the set-id and sticky bits: 0100644 becomes 0644.
  return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

bool isLink(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}
