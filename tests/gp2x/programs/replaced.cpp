// What replace becomes: tells which of the descriptors it was left survived.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

const char* state_of(const char* fd) { return fcntl(atoi(fd), F_GETFD) >= 0 ? "open" : "closed"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: replaced KEPT_FD CLOSED_FD\n");
    return 2;
  }
  printf("%s: kept %s, close-on-exec %s\n", argv[0], state_of(argv[1]), state_of(argv[2]));
  return 4;
}
