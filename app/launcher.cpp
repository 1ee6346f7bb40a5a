#include "app/launcher.h"

#include <unistd.h>

namespace {

constexpr const char* launcherDirectory = "/usr/gp2x";
constexpr const char* launcherProgram = "/usr/gp2x/gp2xmenu";

}  // namespace

void handOverToLauncher() {
  // Without the console's launcher directory there is nothing to hand over to;
  // staying in the working directory keeps a desktop run's saves where they were.
  if (chdir(launcherDirectory) != 0) return;
  char* const arguments[] = {const_cast<char*>(launcherProgram), nullptr};
  execv(launcherProgram, arguments);
}
