// Temporary folders and files made under fresh names from a pattern.
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

// Gives 0 for a path that cannot be examined, which is neither a folder nor a regular file. A
// symbolic link is reported as a link, not as its target.
mode_t mode_of(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

TEST(TemporaryNames, EachFolderIsNewAndOnlyTheOwnersAndKeepsThePatternsStart) {
  Scratch scratch;
  std::set<std::string> names;
  for (int round = 0; round < 20; ++round) {
    // mkdtemp writes the chosen name over the six Xs in place, so each round needs a fresh,
    // writable pattern.
    std::string pattern = scratch.path("folder-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr) << strerror(errno);
    EXPECT_EQ(pattern.rfind(scratch.path("folder-"), 0), 0u) << pattern;
    EXPECT_NE(pattern.substr(pattern.size() - 6), "XXXXXX") << pattern;
    EXPECT_TRUE(S_ISDIR(mode_of(pattern)));
    // The mask keeps the permission bits together with setuid, setgid and sticky, so none of those
    // may be set either.
    EXPECT_EQ(mode_of(pattern) & 07777, 0700u);
    names.insert(pattern);
  }
  // The set drops duplicates: 20 entries mean no name came twice.
  EXPECT_EQ(names.size(), 20u);
}

TEST(TemporaryNames, EachFileIsNewOpenForReadingAndWritingAndOnlyTheOwners) {
  Scratch scratch;
  std::set<std::string> names;
  for (int round = 0; round < 20; ++round) {
    std::string pattern = scratch.path("file-XXXXXX");
    const int fd = mkstemp(pattern.data());
    ASSERT_GE(fd, 0) << strerror(errno);
    EXPECT_EQ(write(fd, "ab", 2), 2);
    // After the write the position is 2, at the end of the file; without going back the read would
    // return 0.
    EXPECT_EQ(lseek(fd, 0, SEEK_SET), 0);
    char back[2] = {};
    EXPECT_EQ(read(fd, back, 2), 2);
    close(fd);
    EXPECT_TRUE(S_ISREG(mode_of(pattern)));
    EXPECT_EQ(mode_of(pattern) & 07777, 0600u);
    names.insert(pattern);
  }
  EXPECT_EQ(names.size(), 20u);
}

TEST(TemporaryNames, APatternWithoutItsSixXsOrInAMissingFolderFails) {
  const struct {
    const char* pattern;
    int error;
  } cases[] = {{"no-placeholder", EINVAL}, {"too-few-XXXXX", EINVAL}, {"missing-folder/name-XXXXXX", ENOENT}};
  for (const auto& c : cases) {
    std::string folder = c.pattern;
    errno = 0;
    EXPECT_EQ(mkdtemp(folder.data()), nullptr) << c.pattern;
    EXPECT_EQ(errno, c.error) << c.pattern;
    std::string file = c.pattern;
    // Cleared again so that the error mkdtemp left cannot pass for one from mkstemp.
    errno = 0;
    EXPECT_EQ(mkstemp(file.data()), -1) << c.pattern;
    EXPECT_EQ(errno, c.error) << c.pattern;
  }
}

}  // namespace
