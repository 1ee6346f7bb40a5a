/*
 * Answers the command line before the game starts. answerOptions checks the arguments, then prints
 * one answer to standard output and lets delivered turn the outcome of that writing into the exit
 * status; refuse sends an unknown option and the usage to standard error instead. No arguments
 * gives an empty optional, on which the caller goes on to start the game.
 */
#include "platform/options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/controls_file.h"

#ifndef VORTEEL_VERSION
#error "The build names the version (VORTEEL_VERSION)"
#endif

namespace {

// The controls file's path is filled in as it stands on this machine; with no home to build one
// from, the variable form is shown in its place.
void printUsage(std::FILE* stream) {
  const std::string controls = controlsFilePath();
  std::fprintf(stream,
               "Usage: vorteel [--help | --version | --print-controls]\n"
               "\n"
               "Vorteel, a side-scrolling shoot-'em-up. Without options the game starts.\n"
               "\n"
               "Options:\n"
               "  -h, --help        show this help and exit\n"
               "  --version         show the version and exit\n"
               "  --print-controls  write the controls in force in the controls file's format and exit\n"
               "\n"
               "Environment:\n"
               "  VORTEEL_HOME        the runtime directory the launcher starts the game in, which holds\n"
               "                      the saves (default $XDG_DATA_HOME/vorteel, or ~/.local/share/vorteel)\n"
               "  VORTEEL_FULLSCREEN  1 starts in fullscreen\n"
               "  XDG_CONFIG_HOME     where the controls file is looked for (absolute; default ~/.config)\n"
               "  SDL12COMPAT_WINDOW_SCALING        how many times the window is enlarged (launcher: 3)\n"
               "  SDL12COMPAT_SCALE_METHOD          nearest or linear (launcher: nearest)\n"
               "  SDL12COMPAT_USE_GAME_CONTROLLERS  1 reads any gamepad SDL knows in its standard layout\n"
               "\n"
               "Files:\n"
               "  profiles/profile01.txt ... profile05.txt, records/highscores1.txt ... highscores4.txt\n"
               "      the saves, in the runtime directory\n"
               "  %s\n"
               "      the controls file: one \"action = key\" per line (see --print-controls)\n",
               controls.empty() ? "$XDG_CONFIG_HOME/vorteel/controls.conf" : controls.c_str());
}

// An answer that never reached its reader is no success: a full disk must not
// leave an empty controls file behind status 0.
int delivered() {
  // Output is buffered, so a full disk may show only at the flush; ferror also catches a write
  // that failed earlier.
  const bool written = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  // Kept before fclose, which may overwrite errno: the message then names the flush's error, or
  // the close's own when only that failed.
  const int writeError = errno;
  const bool closed = std::fclose(stdout) == 0;
  if (written && closed) return 0;
  std::fprintf(stderr, "Vorteel: cannot write to standard output: %s\n", std::strerror(written ? errno : writeError));
  return 1;
}

int refuse(std::string_view option) {
  std::fprintf(stderr, "Vorteel: unknown option '%.*s'\n", static_cast<int>(option.size()), option.data());
  printUsage(stderr);
  return 2;
}

}  // namespace

std::optional<int> answerOptions(int argc, char** argv) {
  if (argc < 2) return std::nullopt;
  // Checked in full before anything is printed: "--version --bad" returns 2 and leaves standard
  // output empty.
  for (int index = 1; index < argc; ++index) {
    const std::string_view option = argv[index];
    if (option != "-h" && option != "--help" && option != "--version" && option != "--print-controls")
      return refuse(option);
  }
  // Only the first option is answered: "--help --version" prints the usage alone.
  const std::string_view first = argv[1];
  if (first == "--version") std::puts("vorteel " VORTEEL_VERSION);
  else if (first == "--print-controls")
    std::fputs(formatControls(readPlayerControls(controlsFilePath())).c_str(), stdout);
  else printUsage(stdout);
  return delivered();
}
