#pragma once
#include <optional>

// The desktop program's command line: --help, --version and --print-controls are
// answered without opening a window; no option starts the game.

// The exit status once the command line has been answered, or nothing when the
// game is to start: 0 after an answer, 1 when the answer could not be written to
// standard output (said on standard error), 2 after an unknown option, whose
// usage goes to standard error.
std::optional<int> answerOptions(int argc, char** argv);
