#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/folder_tree.h"
#include "support/work_dir.h"

namespace {

// What the command prints on standard output.
std::string outputOf(const std::string& command) {
  std::string output;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    pclose(pipe);
  }
  return output;
}

}  // namespace

// The launcher starts the game in $XDG_DATA_HOME/vorteel, or ~/.local/share/vorteel.
// A relative XDG_DATA_HOME is no data home: it would name another folder from
// every folder the launcher is started in. Here the "game" prints where it runs.
TEST(Launcher, StartsTheGameUnderAnAbsoluteDataHomeOnly) {
  WorkDir dir;
  std::filesystem::create_directories("home");
  std::filesystem::create_directories("assets");
  const std::string underHome = dir.path + "/home/.local/share/vorteel\n";
  const struct {
    std::string setting;  // empty: not set
    std::string folder;
  } rows[] = {
      {"", underHome},
      {"XDG_DATA_HOME=", underHome},
      {"XDG_DATA_HOME=data", underHome},
      {"XDG_DATA_HOME=./data", underHome},
      {"XDG_DATA_HOME=" + dir.path + "/data", dir.path + "/data/vorteel\n"},
  };
  for (const auto& row : rows) {
    const std::string command = "env -u XDG_DATA_HOME -u VORTEEL_HOME HOME=" + dir.path + "/home " + row.setting +
                                " " VORTEEL_SOURCE_DIR "/scripts/start-game.sh /bin/pwd assets";
    EXPECT_EQ(outputOf(command), row.folder) << row.setting;
    removeTree(dir.path + "/data");
  }
}
