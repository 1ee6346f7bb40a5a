#include "platform/launcher.h"

#include <unistd.h>

#include <cstdio>

namespace {

constexpr const char* launcherDirectory = "/usr/gp2x";
constexpr const char* launcherProgram = "/usr/gp2x/gp2xmenu";

}  // namespace

void handOverToLauncher() {
  // Without the console's launcher directory there is nothing to hand over to;
  // staying in the working directory keeps a desktop run's saves where they were.
  if (chdir(launcherDirectory) != 0) return;
  char* const arguments[] = {const_cast<char*>(launcherProgram), nullptr};
  // The launcher replaces this process: whatever is still buffered would be lost.
  std::fflush(stdout);
  std::fflush(stderr);
  execv(launcherProgram, arguments);
}
