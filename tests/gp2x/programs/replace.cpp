// Replaces itself with the program named by its argument, as the game does
// with the console's menu, leaving it one descriptor open and one marked
// close-on-exec.
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: replace PROGRAM\n");
    return 2;
  }
  const std::string kept = std::to_string(open(argv[1], O_RDONLY));
  const std::string closed = std::to_string(open(argv[1], O_RDONLY | O_CLOEXEC));
  char* const arguments[] = {const_cast<char*>("replaced"), const_cast<char*>(kept.c_str()),
                             const_cast<char*>(closed.c_str()), nullptr};
  execv(argv[1], arguments);
  perror("execv");
  return 1;
}
