// Other programs started by the process: execl's list of arguments, and a
// command through the shell, waited for (system) or with a pipe to it (popen).
#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "errors.hpp"

namespace gp2x {
namespace {

constexpr int most_arguments = 64;

struct Command {
  FILE* stream = nullptr;
  pid_t child = 0;
};

// The streams popen handed out, for pclose to know whose child to wait for.
Command commands[8];

Command* find(FILE* stream) {
  for (Command& command : commands)
    if (command.stream == stream) return &command;
  return nullptr;
}

// In the child: `end` becomes the standard input or output, and no other
// command's stream stays open there.
[[noreturn]] void run_in_shell(const char* command, int end, int ours, int target) {
  if (end != target) {
    dup2(end, target);
    close(end);
  }
  close(ours);
  for (const Command& other : commands)
    if (other.stream != nullptr) close(fileno(other.stream));
  execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
  _exit(127);
}

// The child's status as waitpid gives it, or -1.
int wait_for(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return status;
}

}  // namespace
}  // namespace gp2x

using namespace gp2x;

extern "C" {

int execl(const char* path, const char* argument, ...) {
  const char* arguments[most_arguments + 1];
  va_list rest;
  va_start(rest, argument);
  int count = 0;
  for (const char* next = argument; next != nullptr; next = va_arg(rest, const char*)) {
    if (count == most_arguments) {
      va_end(rest);
      set_errno(E2BIG);
      return -1;
    }
    arguments[count++] = next;
  }
  va_end(rest);
  arguments[count] = nullptr;
  return execv(path, const_cast<char* const*>(arguments));
}

FILE* popen(const char* command, const char* mode) {
  const bool reading = mode[0] == 'r';
  Command* free_slot = find(nullptr);
  if ((!reading && mode[0] != 'w') || mode[1] != '\0' || free_slot == nullptr) {
    set_errno(free_slot == nullptr ? EMFILE : EINVAL);
    return nullptr;
  }
  int ends[2];
  if (pipe(ends) != 0) return nullptr;
  const int ours = reading ? ends[0] : ends[1];
  const int theirs = reading ? ends[1] : ends[0];
  const pid_t child = fork();
  if (child == 0) run_in_shell(command, theirs, ours, reading ? STDOUT_FILENO : STDIN_FILENO);
  close(theirs);
  FILE* stream = child < 0 ? nullptr : fdopen(ours, mode);
  if (stream == nullptr) {
    close(ours);
    if (child > 0) waitpid(child, nullptr, 0);
    return nullptr;
  }
  *free_slot = {stream, child};
  return stream;
}

// The command's status, as waitpid gives it.
int pclose(FILE* stream) {
  Command* command = stream != nullptr ? find(stream) : nullptr;
  if (command == nullptr) {
    set_errno(EINVAL);
    return -1;
  }
  const pid_t child = command->child;
  *command = {};
  fclose(stream);
  return wait_for(child);
}

// The caller's signals stay as they are: the game's tests are its only callers.
int system(const char* command) {
  if (command == nullptr) return 1;
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
    _exit(127);
  }
  return child < 0 ? -1 : wait_for(child);
}

}  // extern "C"
