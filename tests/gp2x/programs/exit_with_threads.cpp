// Ends the process while another thread still runs, the way named by its
// argument; the test script checks that it ends, and with which status.
#include <gp2x/threads.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

namespace {

int ends[2];

int sleep_forever(void*) {
  for (;;) {
    const timespec wanted{1, 0};
    nanosleep(&wanted, nullptr);
  }
}

volatile unsigned spins;

int spin_forever(void*) {
  for (;;) {
    spins = spins + 1;
  }
}

int read_forever(void*) {
  char c;
  return static_cast<int>(read(ends[0], &c, 1));
}

int exit_soon(void*) {
  const timespec wanted{0, 100000000};
  nanosleep(&wanted, nullptr);
  exit(9);
}

void start(int (*fn)(void*)) {
  if (gp2x_thread_create(fn, nullptr, 0) == nullptr) {
    perror("gp2x_thread_create");
    exit(1);
  }
}

// Lets the thread get going first.
void pause_briefly() {
  const timespec wanted{0, 50000000};
  nanosleep(&wanted, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  const char* how = argc > 1 ? argv[1] : "";
  if (strcmp(how, "main-returns") == 0) {
    start(sleep_forever);
    pause_briefly();
    return 7;
  }
  if (strcmp(how, "main-exits-over-spinning") == 0) {
    start(spin_forever);
    start(spin_forever);
    pause_briefly();
    exit(6);
  }
  if (strcmp(how, "main-exits-over-read") == 0) {
    pipe(ends);
    start(read_forever);
    pause_briefly();
    exit(5);
  }
  if (strcmp(how, "thread-exits") == 0) {
    gp2x_thread* thread = gp2x_thread_create(exit_soon, nullptr, 0);
    start(sleep_forever);
    gp2x_thread_wait(thread);
    return 1;
  }
  fprintf(stderr, "usage: exit_with_threads main-returns|main-exits-over-spinning|main-exits-over-read|thread-exits\n");
  return 2;
}
