// Listing folders through opendir/readdir.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

// Checks that a folder's stream lists its entries in full, starts again after rewinddir, and is
// refused for what is no folder. This helper reads from the stream's current position to its end
// into a set, which hides repeats, so the first test gathers its own first pass in a multiset.
std::set<std::string> names_in(DIR* folder) {
  std::set<std::string> names;
  while (const dirent* entry = readdir(folder)) {
    names.insert(entry->d_name);
  }
  return names;
}

TEST(Readdir, ListsEveryEntryOnce) {
  Scratch scratch;
  std::set<std::string> expected{".", ".."};
  // Enough long names to need several getdents calls.
  for (int i = 0; i < 120; ++i) {
    // At least 47 characters each, so the 120 names alone take more than 5600 bytes.
    const std::string name = "entry-" + std::to_string(i) + std::string(40, 'x');
    write_file(scratch.path(name), "");
    expected.insert(name);
  }
  ASSERT_EQ(mkdir(scratch.path("sub").c_str(), 0755), 0);
  expected.insert("sub");
  DIR* folder = opendir(scratch.folder().c_str());
  ASSERT_NE(folder, nullptr) << strerror(errno);
  std::multiset<std::string> seen;
  // readdir returns null both at the end and on an error; only errno tells them apart, so it is
  // cleared before the loop.
  errno = 0;
  while (const dirent* entry = readdir(folder)) {
    seen.insert(entry->d_name);
  }
  EXPECT_EQ(errno, 0);
  EXPECT_EQ(seen, std::multiset<std::string>(expected.begin(), expected.end()));
  rewinddir(folder);
  EXPECT_EQ(names_in(folder), expected);
  EXPECT_EQ(closedir(folder), 0);
}

TEST(Readdir, FromAnOpenDescriptor) {
  Scratch scratch;
  write_file(scratch.path("only"), "");
  const int fd = open(scratch.folder().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  DIR* folder = fdopendir(fd);
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(names_in(folder), (std::set<std::string>{".", "..", "only"}));
  EXPECT_EQ(closedir(folder), 0);
  EXPECT_EQ(close(fd), -1) << "closedir closes the descriptor";
}

TEST(Readdir, RefusesWhatIsNoFolder) {
  Scratch scratch;
  errno = 0;
  EXPECT_EQ(opendir(scratch.path("absent").c_str()), nullptr);
  EXPECT_EQ(errno, ENOENT);
  write_file(scratch.path("file"), "");
  EXPECT_EQ(opendir(scratch.path("file").c_str()), nullptr);
  EXPECT_EQ(errno, ENOTDIR);
  const int fd = open(scratch.path("file").c_str(), O_RDONLY);
  errno = 0;
  EXPECT_EQ(fdopendir(fd), nullptr);
  EXPECT_EQ(errno, ENOTDIR);
  // A refused fdopendir leaves the descriptor with the caller, who still has to close it.
  close(fd);
}

}  // namespace
