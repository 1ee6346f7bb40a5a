// Each of newlib's O_ flags must reach the kernel as the flag Linux means.
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

// Opens a path once for each row of a table and checks either the errno of a refusal or how the
// descriptor behaves. prepare puts in place what the row asks for and returns its path, open runs
// with the row's flags, and the row's check then gets the descriptor and the path. Checks go by
// effect, since a flag passed on with the wrong meaning could still let the open succeed. Some
// rely on the text prepare writes, so the two must change together.
enum class Existing { nothing, file, folder, link_to_file };

using Check = testing::AssertionResult (*)(int fd, const std::string& path);

struct OpenCase {
  const char* name;
  Existing existing;
  int flags;
  int expected_errno;  // 0: the open succeeds and check holds
  // Null in the rows that expect an errno, as the test returns before calling it.
  Check check;
};

// Names the case in gtest's messages.
void PrintTo(const OpenCase& test, std::ostream* out) { *out << test.name; }

// For rows where a successful open is the whole proof.
testing::AssertionResult nothing_more(int, const std::string&) { return testing::AssertionSuccess(); }

testing::AssertionResult created_empty(int, const std::string& path) {
  struct stat status;
  // Looks by path rather than by descriptor, so the file must exist under the name that was asked
  // for.
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != 0) {
    return testing::AssertionFailure() << "no empty file at " << path;
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult emptied(int, const std::string& path) {
  // prepare wrote "before" here, so only truncation can leave it empty. A file that vanished reads
  // as "<missing>" and fails too.
  const std::string contents = read_file(path);
  if (!contents.empty()) {
    return testing::AssertionFailure() << "still holds \"" << contents << "\"";
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult writes_at_end(int fd, const std::string& path) {
  // Goes back to the start on purpose: with O_APPEND the byte still lands at the end and gives
  // "before+", without it the file would hold "+efore".
  lseek(fd, 0, SEEK_SET);
  if (write(fd, "+", 1) != 1) {
    return testing::AssertionFailure() << "write: " << strerror(errno);
  }
  const std::string contents = read_file(path);
  if (contents != "before+") {
    return testing::AssertionFailure() << "holds \"" << contents << "\"";
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult reads_only(int fd, const std::string&) {
  char c;
  if (read(fd, &c, 1) != 1) {
    return testing::AssertionFailure() << "read: " << strerror(errno);
  }
  // The read above shows that the descriptor works, so EBADF here means it was not opened for
  // writing.
  if (write(fd, "x", 1) != -1 || errno != EBADF) {
    return testing::AssertionFailure() << "write was not refused with EBADF";
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult writes_only(int fd, const std::string&) {
  char c;
  if (read(fd, &c, 1) != -1 || errno != EBADF) {
    return testing::AssertionFailure() << "read was not refused with EBADF";
  }
  if (write(fd, "x", 1) != 1) {
    return testing::AssertionFailure() << "write: " << strerror(errno);
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult reads_and_writes(int fd, const std::string&) {
  char c;
  if (read(fd, &c, 1) != 1 || write(fd, "x", 1) != 1) {
    return testing::AssertionFailure() << strerror(errno);
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult closes_on_exec(int fd, const std::string&) {
  const int flags = fcntl(fd, F_GETFD);
  if (flags < 0 || !(flags & FD_CLOEXEC)) {
    return testing::AssertionFailure() << "F_GETFD gives " << flags;
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult stays_open_on_exec(int fd, const std::string&) {
  const int flags = fcntl(fd, F_GETFD);
  // Compares with exactly 0, so a failed fcntl, which gives -1, is reported as well.
  if (flags != 0) {
    return testing::AssertionFailure() << "F_GETFD gives " << flags;
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult reports_nonblocking(int fd, const std::string&) {
  const int flags = fcntl(fd, F_GETFL);
  // The flags that come back must use the same numbering as those given to open, or this bit would
  // be missed.
  if (flags < 0 || !(flags & O_NONBLOCK)) {
    return testing::AssertionFailure() << "F_GETFL gives " << flags;
  }
  return testing::AssertionSuccess();
}

// Several rows come in pairs that differ in one thing, such as O_EXCL on an existing and on a
// missing file, so a flag that is lost and one that is applied too widely both show.
const OpenCase open_cases[] = {
    {"read only", Existing::file, O_RDONLY, 0, reads_only},
    {"write only", Existing::file, O_WRONLY, 0, writes_only},
    {"read and write", Existing::file, O_RDWR, 0, reads_and_writes},
    {"create", Existing::nothing, O_WRONLY | O_CREAT, 0, created_empty},
    {"missing without create", Existing::nothing, O_RDONLY, ENOENT, nullptr},
    {"exclusive on existing", Existing::file, O_WRONLY | O_CREAT | O_EXCL, EEXIST, nullptr},
    {"exclusive on missing", Existing::nothing, O_WRONLY | O_CREAT | O_EXCL, 0, created_empty},
    {"truncate", Existing::file, O_WRONLY | O_TRUNC, 0, emptied},
    {"append", Existing::file, O_RDWR | O_APPEND, 0, writes_at_end},
    {"non-blocking", Existing::file, O_RDONLY | O_NONBLOCK, 0, reports_nonblocking},
    {"no controlling terminal", Existing::file, O_RDONLY | O_NOCTTY, 0, reads_only},
    {"no follow on a link", Existing::link_to_file, O_RDONLY | O_NOFOLLOW, ELOOP, nullptr},
    {"no follow on a file", Existing::file, O_RDONLY | O_NOFOLLOW, 0, reads_only},
    {"directory on a file", Existing::file, O_RDONLY | O_DIRECTORY, ENOTDIR, nullptr},
    {"directory on a folder", Existing::folder, O_RDONLY | O_DIRECTORY, 0, nothing_more},
    {"write to a folder", Existing::folder, O_WRONLY, EISDIR, nullptr},
    {"close on exec", Existing::file, O_RDONLY | O_CLOEXEC, 0, closes_on_exec},
    {"no close on exec", Existing::file, O_RDONLY, 0, stays_open_on_exec},
};

class OpenFlags : public testing::TestWithParam<OpenCase> {};

std::string prepare(const Scratch& scratch, Existing existing) {
  switch (existing) {
    case Existing::nothing:
      return scratch.path("missing");
    case Existing::file:
      write_file(scratch.path("file"), "before");
      return scratch.path("file");
    case Existing::folder:
      // The scratch folder itself, which already exists.
      return scratch.folder();
    case Existing::link_to_file:
      // A fixture rather than a scratch file, so rows that use it must not write.
      return fixture("link-to-known");
  }
  return {};
}

TEST_P(OpenFlags, BehavesAsLinuxFlag) {
  const OpenCase& test = GetParam();
  Scratch scratch;
  const std::string path = prepare(scratch, test.existing);
  errno = 0;
  // The mode counts only when O_CREAT makes the file. errno is cleared just before, so a value
  // left by prepare can't pass for this call's.
  const int fd = open(path.c_str(), test.flags, 0644);
  if (test.expected_errno != 0) {
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(errno, test.expected_errno) << strerror(errno);
    // The failure is already recorded; closing keeps the stray descriptor out of the cases that
    // follow.
    if (fd >= 0) {
      close(fd);
    }
    return;
  }
  // Stops here on failure, so a check never gets -1 as its descriptor.
  ASSERT_GE(fd, 0) << strerror(errno);
  EXPECT_TRUE(test.check(fd, path));
  EXPECT_EQ(close(fd), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, OpenFlags, testing::ValuesIn(open_cases),
                         [](const testing::TestParamInfo<OpenCase>& info) {
                           // gtest takes only letters, digits and underscores in a test's name, so
                           // "read only" becomes "read_only". Names must still differ after that
                           // change.
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // isalnum is undefined for negative values other than EOF, which a
                             // plain char may hold, hence the cast.
                             if (!isalnum(static_cast<unsigned char>(c))) {
                               c = '_';
                             }
                           }
                           return name;
                         });

}  // namespace
