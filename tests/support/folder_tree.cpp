/*
 * Lists a folder tree depth first and deletes it from the bottom up. removeTree has the complete
 * list from pathsUnder before it removes anything, so no folder changes while it is being read.
 * Results of rmdir and unlink are ignored, so one failure does not stop the rest.
 */
#include "support/folder_tree.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

bool isFolder(const std::string& path) {
  struct stat status {};
  // lstat describes a link itself, so a link to a folder is no folder here: the walk stays out of
  // its target and removeOne unlinks just the link.
  return lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

void addPathsUnder(const std::string& root, std::vector<std::string>& paths) {
  for (const std::string& name : namesIn(root)) {
    const std::string path = root + "/" + name;
    paths.push_back(path);
    if (isFolder(path)) addPathsUnder(path, paths);
  }
}

void removeOne(const std::string& path) {
  if (isFolder(path)) {
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

}  // namespace

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(listing);
  return names;
}

std::vector<std::string> pathsUnder(const std::string& root) {
  std::vector<std::string> paths;
  addPathsUnder(root, paths);
  return paths;
}

void removeTree(const std::string& path) {
  // What a folder holds comes after it in the list, so it goes first. (The web's
  // C++ library has no std::views::reverse.)
  if (isFolder(path)) {
    std::vector<std::string> paths = pathsUnder(path);
    std::reverse(paths.begin(), paths.end());
    for (const std::string& inside : paths) removeOne(inside);
  }
  removeOne(path);
}
