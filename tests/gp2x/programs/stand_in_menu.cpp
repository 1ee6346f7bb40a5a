// Stands in for the console's menu program: says where it was started, so a
// test can tell that the game handed the console back to it.
#include <limits.h>
#include <stdio.h>
#include <unistd.h>

int main(int, char** argv) {
  char folder[PATH_MAX];
  printf("%s started in %s\n", argv[0], getcwd(folder, sizeof folder) ? folder : "?");
  return 0;
}
