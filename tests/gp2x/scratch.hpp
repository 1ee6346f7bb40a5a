// A fresh folder for one test, removed with all it holds afterwards.
#pragma once

#include <string>

class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

// Writes contents to path, replacing it.
void write_file(const std::string& path, const std::string& contents);
// The whole of a file, or "<missing>".
std::string read_file(const std::string& path);
// Files the host prepared (see scripts/gp2x-runtime-test.sh).
std::string fixture(const std::string& name);
