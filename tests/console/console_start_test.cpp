// Built with the console's platform layer, as the input tests beside it are.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/platform.h"
#include "support/work_dir.h"

namespace {

bool isFolder(const char* path) {
  struct stat status {};
  return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// A copy unpacked onto a fresh card has no save folders; a played one keeps its saves.
TEST(ConsoleStart, MakesTheSaveFoldersWhereMissingAndKeepsWhatIsThere) {
  WorkDir dir;
  ASSERT_FALSE(prepareToStart(1, nullptr).has_value());
  EXPECT_TRUE(isFolder("profiles"));
  EXPECT_TRUE(isFolder("records"));

  writeFile("profiles/profile01.txt", "kept");
  writeFile("records/highscores1.txt", "kept too");
  ASSERT_FALSE(prepareToStart(1, nullptr).has_value());
  EXPECT_EQ(readFile("profiles/profile01.txt"), "kept");
  EXPECT_EQ(readFile("records/highscores1.txt"), "kept too");
}

}  // namespace
