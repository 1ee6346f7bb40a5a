// Other programs: a command through the shell waited for, read from or written
// to, its status, and execl's list of arguments.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "scratch.hpp"

namespace {

// Reads to the end of the stream in pieces of at most 127 characters; a longer line arrives in
// several pieces and is joined again.
std::string read_all(FILE* stream) {
  std::string text;
  char buffer[128];
  while (fgets(buffer, sizeof buffer, stream) != nullptr) text += buffer;
  return text;
}

TEST(Popen, ReadsWhatTheCommandPrints) {
  FILE* command = popen("echo one; echo two", "r");
  ASSERT_NE(command, nullptr) << strerror(errno);
  EXPECT_EQ(read_all(command), "one\ntwo\n");
  const int status = pclose(command);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Popen, WritesToTheCommandsInput) {
  Scratch scratch;
  const std::string command = "cat > " + scratch.path("written");
  FILE* stream = popen(command.c_str(), "w");
  ASSERT_NE(stream, nullptr);
  fputs("to the command\n", stream);
  // pclose first closes the pipe, which gives cat its end of input, then waits for it to exit. The
  // file is therefore complete when it is read below.
  EXPECT_EQ(WEXITSTATUS(pclose(stream)), 0);
  EXPECT_EQ(read_file(scratch.path("written")), "to the command\n");
}

TEST(Popen, PcloseGivesTheCommandsStatus) {
  const struct {
    const char* command;
    // The shell itself answers 127 for a command it cannot find, so popen still succeeds in that
    // case.
    int status;
  } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"no-such-command-here 2>/dev/null", 127}};
  for (const auto& c : cases) {
    FILE* stream = popen(c.command, "r");
    ASSERT_NE(stream, nullptr) << c.command;
    const int status = pclose(stream);
    ASSERT_TRUE(WIFEXITED(status)) << c.command;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.command;
  }
}

// A second command's input must not stay open in the first: the first would
// never see its end.
TEST(Popen, ACommandHoldsNoOtherCommandsPipe) {
  Scratch scratch;
  const std::string writer = "cat > " + scratch.path("first");
  FILE* first = popen(writer.c_str(), "w");
  ASSERT_NE(first, nullptr);
  FILE* second = popen("cat", "w");
  ASSERT_NE(second, nullptr);
  fputs("first's\n", first);
  // The second command is still running here. Had it inherited the write end of the first pipe,
  // the first cat would not see its end of input and this call would hang.
  EXPECT_EQ(WEXITSTATUS(pclose(first)), 0);
  EXPECT_EQ(WEXITSTATUS(pclose(second)), 0);
  EXPECT_EQ(read_file(scratch.path("first")), "first's\n");
}

TEST(Popen, RefusesAModeOtherThanReadOrWrite) {
  // "rw" starts with a valid letter, so looking at the first character alone would not refuse it.
  for (const char* mode : {"", "x", "rw"}) {
    errno = 0;
    EXPECT_EQ(popen("true", mode), nullptr) << mode;
    EXPECT_EQ(errno, EINVAL) << mode;
  }
}

TEST(Pclose, OfAStreamPopenDidNotOpenFailsWithEinval) {
  FILE* plain = fopen("/dev/null", "r");
  ASSERT_NE(plain, nullptr);
  errno = 0;
  EXPECT_EQ(pclose(plain), -1);
  EXPECT_EQ(errno, EINVAL);
  // The refused pclose must leave the stream open, so it is closed here in the ordinary way.
  fclose(plain);
}

TEST(System, RunsTheCommandAndGivesItsStatus) {
  Scratch scratch;
  const std::string made = scratch.path("made");
  const struct {
    std::string command;
    int status;
  } cases[] = {{"echo made > " + made, 0}, {"exit 4", 4}, {"no-such-command-here 2>/dev/null", 127}};
  for (const auto& c : cases) {
    const int status = system(c.command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.command;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.command;
  }
  // The redirection took effect, so the command line went through a shell and system waited for
  // it.
  EXPECT_EQ(read_file(made), "made\n");
  // A null command runs nothing and only asks whether a shell is available.
  EXPECT_NE(system(nullptr), 0) << "a shell is there";
}

TEST(Execl, HandsItsArgumentsToTheProgram) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(ends[1], STDOUT_FILENO);
    // After -c and its command, the shell takes the next argument as $0, so "zero" fills $0 and
    // "one" fills $1. The cast matters: a variadic call does not convert a bare null constant to a
    // pointer.
    execl("/bin/sh", "sh", "-c", "echo \"$0|$1|$2\"", "zero", "one", "two", static_cast<char*>(nullptr));
    // Reached only when execl fails; the status 100 then fails the parent's check for 0.
    _exit(100);
  }
  // With the parent's copy closed, a child that prints nothing gives the read an end of file
  // instead of blocking it.
  close(ends[1]);
  char got[64] = {};
  EXPECT_GT(read(ends[0], got, sizeof got - 1), 0);
  close(ends[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_STREQ(got, "zero|one|two\n");
}

TEST(Execl, OfAMissingProgramFailsWithEnoent) {
  errno = 0;
  // Called without a fork, because a failing execl returns to its caller and leaves the process as
  // it was.
  EXPECT_EQ(execl("/no/such/program", "program", static_cast<char*>(nullptr)), -1);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
