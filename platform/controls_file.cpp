#include "platform/controls_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/key_names.h"

namespace {

// What the lines gave so far: each action's keys and the line that gave them.
struct Given {
  std::array<std::vector<SDLKey>, controlActionCount> keys;
  std::array<int, controlActionCount> line{};
};

// A controls file is a few lines long: anything longer is not one.
constexpr size_t longestFile = 32 * 1024;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The text of the file, or why it is not taken. A missing file reads as an empty
// one. Only a regular file is read, so that a FIFO cannot hold the start and a
// device cannot fill the memory; it is opened without blocking for the same reason,
// and so that a terminal opened to be looked at never becomes the game's own.
struct FileText {
  std::string text;
  std::string fault;
};

std::string kindFault(const struct stat& status) {
  if (!S_ISREG(status.st_mode)) return "it is not a regular file";
  if (static_cast<size_t>(status.st_size) > longestFile) return "it is longer than 32 KiB";
  return {};
}

// Reads at most one byte more than a file may hold, in case it grew since it was looked at.
FileText readAll(int file) {
  FileText read;
  char buffer[4096];
  while (read.text.size() <= longestFile) {
    const ssize_t count = ::read(file, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) read.fault = std::strerror(errno);
    if (count <= 0) return read;
    read.text.append(buffer, static_cast<size_t>(count));
  }
  read.fault = "it is longer than 32 KiB";
  return read;
}

FileText readText(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return {{}, errno == ENOENT ? std::string() : std::strerror(errno)};
  struct stat status {};
  FileText read;
  if (fstat(file, &status) != 0) read.fault = std::strerror(errno);
  else read.fault = kindFault(status);
  if (read.fault.empty()) read = readAll(file);
  close(file);
  if (std::string_view(read.text).starts_with(byteOrderMark)) read.text.erase(0, byteOrderMark.size());
  return read;
}

std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

int actionNamed(std::string_view name) {
  const std::string wanted = plainName(name);
  for (int action = 0; action < controlActionCount; ++action)
    if (wanted == controlActions[action].name) return action;
  return -1;
}

void appendEscaped(std::string& text, unsigned char byte) {
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
  text.append(escaped);
}

// Whether a C1 control, as UTF-8 writes it (C2 80 to C2 9F), starts at `at`: a
// terminal may take one as the start of an escape sequence.
bool startsC1Control(std::string_view text, size_t at) {
  return static_cast<unsigned char>(text[at]) == 0xc2 && at + 1 < text.size() &&
         (static_cast<unsigned char>(text[at + 1]) & 0xe0) == 0x80;
}

// A byte that would cut the message short or upset the terminal is shown as \xNN:
// the C0 controls, DEL and the C1 controls.
// Appended piece by piece: at -O3 GCC 12 warns (-Wrestrict) that "\"" + std::string
// may copy overlapping memory, which it never does.
std::string quoted(std::string_view text) {
  std::string result(1, '"');
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (startsC1Control(text, at)) {
      appendEscaped(result, byte);
      appendEscaped(result, static_cast<unsigned char>(text[++at]));
    } else if (byte >= 0x20 && byte != 0x7f) {
      result.push_back(text[at]);
    } else {
      appendEscaped(result, byte);
    }
  }
  result.push_back('"');
  return result;
}

// The action an earlier line gave `key` to, or -1.
int actionGiving(const Given& given, SDLKey key) {
  for (int action = 0; action < controlActionCount; ++action)
    if (std::find(given.keys[action].begin(), given.keys[action].end(), key) != given.keys[action].end()) return action;
  return -1;
}

// Reads the keys of one line for `action` into `keys`; returns the fault, if any.
std::optional<std::string> readKeys(const Given& given, int action, std::string_view list, std::vector<SDLKey>& keys) {
  const std::string keeps = std::string(", so ") + controlActions[action].name + " keeps its default";
  if (trimmed(list).empty()) return "no key given" + keeps;
  for (size_t start = 0; start <= list.size();) {
    const size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view name = trimmed(list.substr(start, comma - start));
    start = comma + 1;
    if (name.empty()) return "a key name is missing between commas" + keeps;
    const SDLKey key = keyNamed(name);
    if (key == SDLK_UNKNOWN) return "unknown key " + quoted(name) + keeps;
    if (const int owner = actionGiving(given, key); owner >= 0) {
      return "key " + quoted(nameOfKey(key)) + " is already given to " + controlActions[owner].name + " on line " +
             std::to_string(given.line[owner]) + keeps;
    }
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  return std::nullopt;
}

// Takes one line into `given`; returns its fault, if any.
std::optional<std::string> readLine(Given& given, std::string_view line, int number) {
  const std::string_view text = trimmed(line);
  if (text.empty() || text.front() == '#') return std::nullopt;
  const size_t equals = text.find('=');
  if (equals == std::string_view::npos) return "expected \"action = key\", found " + quoted(text);
  const std::string_view name = trimmed(text.substr(0, equals));
  const int action = actionNamed(name);
  if (action < 0) return "unknown action " + quoted(name);
  if (given.line[action] != 0) {
    return std::string(controlActions[action].name) + " already has keys from line " +
           std::to_string(given.line[action]);
  }
  std::vector<SDLKey> keys;
  if (auto fault = readKeys(given, action, text.substr(equals + 1), keys)) return fault;
  given.keys[action] = keys;
  given.line[action] = number;
  return std::nullopt;
}

// The file's keys over the game's: an action the file leaves alone keeps those of
// its default keys that the file gave to no other action.
PlayerControls merged(const Given& given) {
  PlayerControls controls = gameControls();
  for (int action = 0; action < controlActionCount; ++action) {
    if (given.line[action] != 0) {
      controls.keys[action] = given.keys[action];
      continue;
    }
    std::erase_if(controls.keys[action], [&](SDLKey key) { return actionGiving(given, key) >= 0; });
  }
  return controls;
}

}  // namespace

std::string controlsFilePath() {
  // A relative folder would mean another file in every folder the game is run from.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && *config == '/') return std::string(config) + "/vorteel/controls.conf";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::string(home) + "/.config/vorteel/controls.conf";
  return {};
}

ControlsReading readControlsFile(const std::string& path) {
  ControlsReading reading{gameControls(), {}};
  if (path.empty()) return reading;
  const FileText file = readText(path);
  if (!file.fault.empty()) {
    reading.faults.push_back(path + ": cannot read the controls file (" + file.fault + "), so every control keeps its default");
    return reading;
  }
  Given given;
  const std::string_view text = file.text;
  int number = 1;
  for (size_t start = 0; start < text.size(); ++number) {
    const size_t end = std::min(text.find('\n', start), text.size());
    if (auto fault = readLine(given, text.substr(start, end - start), number))
      reading.faults.push_back(path + ":" + std::to_string(number) + ": " + *fault);
    start = end + 1;
  }
  reading.controls = merged(given);
  return reading;
}

PlayerControls readPlayerControls(const std::string& path) {
  const ControlsReading reading = readControlsFile(path);
  for (const std::string& fault : reading.faults) std::fprintf(stderr, "Vorteel: %s\n", fault.c_str());
  return reading.controls;
}

std::string formatControls(const PlayerControls& controls) {
  std::string text =
      "# Vorteel's controls: one \"action = key\" per line, several keys separated by commas.\n"
      "# Key names are those SDL gives (a, left, space, right ctrl), in any case; the comma key is comma.\n";
  for (int action = 0; action < controlActionCount; ++action) {
    const std::vector<SDLKey>& keys = controls.keys[action];
    if (keys.empty()) {
      text += "# " + std::string(controlActions[action].name) + " has no key\n";
      continue;
    }
    text += std::string(controlActions[action].name) + " =";
    for (size_t index = 0; index < keys.size(); ++index) text += (index == 0 ? " " : ", ") + nameOfKey(keys[index]);
    text += '\n';
  }
  return text;
}
