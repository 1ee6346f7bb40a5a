#include <gtest/gtest.h>
#include <string>

#include "persist/replace_file.h"
#include "support/file_size_limit.h"
#include "support/work_dir.h"

namespace {

int replaceWith(const std::string& path, const std::string& bytes) {
  return replaceFile(path.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace

TEST(ReplaceFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  WorkDir dir;
  writeFile("save.txt", std::string(300, 'x'));
  EXPECT_EQ(replaceWith("save.txt", "1ABC"), 1);
  EXPECT_EQ(readFile("save.txt"), "1ABC");
  EXPECT_FALSE(fileExists("save.txt.new"));
}

TEST(ReplaceFile, AMissingDirectoryFailsWithoutCreatingAnything) {
  WorkDir dir;
  EXPECT_EQ(replaceWith("records/highscores1.txt", "data"), 0);
  EXPECT_FALSE(fileExists("records"));
}

TEST(ReplaceFile, AWriteThatFailsPartWayKeepsTheOldFile) {
  WorkDir dir;
  const std::string old(490, '7');
  writeFile("save.txt", old);
  {
    FileSizeLimit fullCard(100);
    EXPECT_EQ(replaceWith("save.txt", std::string(490, '1')), 0);
  }
  EXPECT_EQ(readFile("save.txt"), old);
  EXPECT_FALSE(fileExists("save.txt.new"));
}
