// Kernel errors arrive under newlib's numbers, where both errno and the
// global newlib's wrappers copy from see them.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace gp2x {
// Takes the kernel's number and returns newlib's for the same error.
int newlib_errno(int linux_errno);
}

namespace {

// One row of the table: the call must return -1 and leave the expected errno. It is handed a new
// scratch folder in which it can first make whatever it needs to fail.
struct FailingCall {
  const char* name;
  int expected_errno;
  int (*call)(const Scratch& scratch);
};

// Names the case in gtest's messages.
void PrintTo(const FailingCall& test, std::ostream* out) { *out << test.name; }

// The lambdas capture nothing, so they convert to plain function pointers. The 300-character name
// is over the usual limit of 255 bytes for one path component.
const FailingCall failing_calls[] = {
    {"name too long", ENAMETOOLONG,
     [](const Scratch& scratch) { return open(scratch.path(std::string(300, 'n')).c_str(), O_RDONLY); }},
    {"folder not empty", ENOTEMPTY,
     [](const Scratch& scratch) {
       // The preparing calls are not checked here; if one fails, the rmdir gives another result or
       // another errno and the test shows it.
       mkdir(scratch.path("full").c_str(), 0755);
       write_file(scratch.path("full/inside"), "x");
       return rmdir(scratch.path("full").c_str());
     }},
    {"link loop", ELOOP, [](const Scratch&) { return open(fixture("loop").c_str(), O_RDONLY); }},
    {"missing", ENOENT, [](const Scratch& scratch) { return unlink(scratch.path("absent").c_str()); }},
    {"not a folder", ENOTDIR,
     [](const Scratch& scratch) {
       // A plain file stands where the path needs a folder.
       write_file(scratch.path("plain"), "x");
       return mkdir(scratch.path("plain/below").c_str(), 0755);
     }},
    {"bad descriptor", EBADF, [](const Scratch&) { return close(1000); }},
};

class KernelErrors : public testing::TestWithParam<FailingCall> {};

TEST_P(KernelErrors, ArriveAsNewlibValues) {
  Scratch scratch;
  // Cleared so that an error left by the setup cannot pass for the one expected.
  errno = 0;
  EXPECT_EQ(GetParam().call(scratch), -1);
  EXPECT_EQ(errno, GetParam().expected_errno) << strerror(errno);
}

INSTANTIATE_TEST_SUITE_P(Table, KernelErrors, testing::ValuesIn(failing_calls),
                         [](const testing::TestParamInfo<FailingCall>& info) {
                           // gtest takes only letters, digits and underscores in a case name, so
                           // "name too long" becomes "name_too_long". Names must still differ
                           // after this change.
                           std::string name = info.param.name;
                           for (char& c : name) {
                             // The cast is needed because isalnum is undefined for negative values
                             // other than EOF, which a signed char can hold.
                             c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           }
                           return name;
                         });

TEST(KernelErrors, ReachStdioThroughNewlibsWrappers) {
  Scratch scratch;
  errno = 0;
  // Here the error passes through the C library's own open wrapper before errno is read.
  EXPECT_EQ(fopen(scratch.path(std::string(300, 'n')).c_str(), "r"), nullptr);
  EXPECT_EQ(errno, ENAMETOOLONG) << strerror(errno);
}

// Errors no call of the layer can be made to return here.
TEST(KernelErrors, TranslateByNumber) {
  // Some numbers agree on both sides, such as 1 for EPERM; others differ, such as ENOSYS, which is
  // 38 in Linux and 88 in newlib. 200 is no Linux error, and such a number must become EIO.
  const struct {
    int linux_value;
    int newlib_value;
  } numbers[] = {
      {1, EPERM}, {34, ERANGE}, {38, ENOSYS}, {75, EOVERFLOW}, {95, EOPNOTSUPP}, {110, ETIMEDOUT},
      {111, ECONNREFUSED}, {131, ENOTRECOVERABLE}, {200, EIO},
  };
  for (const auto& number : numbers) {
    EXPECT_EQ(gp2x::newlib_errno(number.linux_value), number.newlib_value) << number.linux_value;
  }
}

}  // namespace
