// What runs before main: the environment, then the static constructors, with
// the destructors registered to run at exit.
#include <stdlib.h>

#include "threads.hpp"

extern char** environ;

extern "C" {
void __libc_init_array();
void __libc_fini_array();

void gp2x_start(char** environment) {
  environ = environment;
  gp2x::note_main_thread();
  atexit(__libc_fini_array);
  __libc_init_array();
}
}
