// Prints the stages of its life; the test script compares them:
// constructed, main with its arguments, the atexit handler, the destructor,
// and the exit status main returned.
#include <stdio.h>
#include <stdlib.h>

namespace {

struct Stages {
  Stages() { puts("constructed"); }
  ~Stages() { puts("destroyed"); }
};
Stages stages;

void at_exit() { puts("atexit"); }

}  // namespace

int main(int argc, char** argv) {
  printf("main");
  for (int i = 1; i < argc; ++i) {
    printf(" %s", argv[i]);
  }
  printf("\n");
  atexit(at_exit);
  return 3;
}
