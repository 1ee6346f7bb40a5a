/*
 * Gives a test a folder named after it, cleared of leftovers before use, and helpers to write,
 * read and find files. The folder's path is relative, so a test that changes its working directory
 * loses both the folder and its removal. A Scratch can only be made while a test runs, since its
 * name comes from gtest's current test.
 */
#include "scratch.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

void remove_tree(const std::string& path) {
  struct stat status;
  // lstat does not follow links: a symbolic link is itself unlinked and what it points to stays.
  if (lstat(path.c_str(), &status) != 0) {
    return;
  }
  if (!S_ISDIR(status.st_mode)) {
    unlink(path.c_str());
    return;
  }
  if (DIR* folder = opendir(path.c_str())) {
    while (const dirent* entry = readdir(folder)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") {
        remove_tree(path + "/" + name);
      }
    }
    closedir(folder);
  }
  rmdir(path.c_str());
}

}  // namespace

Scratch::Scratch() {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  folder_ = std::string("scratch-") + test->test_suite_name() + "-" + test->name();
  // Parameterised tests have slashes in their names, which mkdir would take for folders that do
  // not exist.
  for (char& c : folder_) {
    if (c == '/') {
      c = '_';
    }
  }
  remove_tree(folder_);
  EXPECT_EQ(mkdir(folder_.c_str(), 0755), 0) << folder_;
}

Scratch::~Scratch() { remove_tree(folder_); }

void write_file(const std::string& path, const std::string& contents) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A failed ASSERT leaves only this function; the calling test is marked as failed but goes on.
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
  ASSERT_EQ(close(fd), 0);
}

std::string read_file(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) {
    return "<missing>";
  }
  std::string contents;
  char buffer[512];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) {
    contents.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return contents;
}

std::string fixture(const std::string& name) {
  const char* folder = getenv("GP2X_TEST_FIXTURES");
  EXPECT_NE(folder, nullptr) << "GP2X_TEST_FIXTURES names the host's prepared files";
  return std::string(folder ? folder : "/nonexistent") + "/" + name;
}
