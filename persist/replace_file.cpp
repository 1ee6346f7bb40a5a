#include "persist/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

bool (*saveCallAllowed)() = nullptr;

namespace {

constexpr const char* saveFolders[] = {"profiles", "records"};
// Temporary files are named ".<file>.<process>.<counter>.tmp".
constexpr std::string_view temporarySuffix = ".tmp";
// A name some earlier run left behind is passed over; this many are tried.
constexpr int nameAttempts = 100;

// One system call of a save, unless the seam fails it first.
template <typename Call>
auto systemCall(Call call) -> decltype(call()) {
  if (saveCallAllowed != nullptr && !saveCallAllowed()) {
    errno = EIO;
    return -1;
  }
  return call();
}

enum class TargetState { Missing, Replaceable, Refused };

struct Target {
  TargetState state;
  mode_t mode;
};

// What opening the file for reading and for writing would have met: a file that
// could not be read might hold records the game never saw, so it is not replaced.
Target inspectTarget(const char* path) {
  struct stat status {};
  if (systemCall([&] { return stat(path, &status); }) != 0) {
    return {errno == ENOENT ? TargetState::Missing : TargetState::Refused, 0};
  }
  const bool usable =
      S_ISREG(status.st_mode) && systemCall([&] { return faccessat(AT_FDCWD, path, R_OK | W_OK, AT_EACCESS); }) == 0;
  return {usable ? TargetState::Replaceable : TargetState::Refused, status.st_mode & 07777};
}

struct SavePath {
  std::string folder;  // with its trailing slash, empty for the working directory
  std::string name;
};

SavePath splitPath(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string folderToOpen(const SavePath& save) { return save.folder.empty() ? "." : save.folder; }

// A name no other writer uses, created exclusively so that nothing already at
// that name, a planted link least of all, is ever opened.
int createTemporary(const SavePath& save, std::string& temporary) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < nameAttempts; ++attempt) {
    temporary = save.folder + "." + save.name + "." + std::to_string(getpid()) + "." + std::to_string(counter++) +
                std::string(temporarySuffix);
    const int file = systemCall(
        [&] { return open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666); });
    if (file >= 0 || errno != EEXIST) return file;
  }
  return -1;
}

bool writeAll(int file, const unsigned char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = systemCall([&] { return write(file, bytes, count); });
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

// Writes the bytes, flushes them to the disk and closes the file, whatever fails.
bool writeSyncClose(int file, const unsigned char* bytes, std::size_t count) {
  const bool synced = writeAll(file, bytes, count) && systemCall([&] { return fsync(file); }) == 0;
  return close(file) == 0 && synced;
}

// A replaced file keeps its mode; a new one has what the umask leaves of 0666.
bool fillTemporary(int file, const Target& target, const unsigned char* bytes, std::size_t count) {
  if (target.state == TargetState::Missing || systemCall([&] { return fchmod(file, target.mode); }) == 0) {
    return writeSyncClose(file, bytes, count);
  }
  close(file);
  return false;
}

// Makes the rename itself survive a power loss. A file system that cannot sync a
// directory (EINVAL) offers nothing more.
bool syncFolder(const SavePath& save) {
  const int folder = systemCall([&] { return open(folderToOpen(save).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (folder < 0) return false;
  const bool synced = systemCall([&] { return fsync(folder); }) == 0 || errno == EINVAL;
  close(folder);
  return synced;
}

// A folder the player may not write to can still hold a save they may write. No
// temporary file can be made there, so such a save is written in place, as
// before, at the risk of a crash mid-write. Never through a link.
int writeInPlace(const char* path, const unsigned char* bytes, std::size_t count) {
  const int file = systemCall([&] { return open(path, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC); });
  return file >= 0 && writeSyncClose(file, bytes, count) ? 1 : 0;
}

bool folderRefusedCreation() { return errno == EACCES || errno == EPERM; }

// Strips ".<digits>" from the end of `name`; false if the name does not end so.
bool stripNumber(std::string_view& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == name.size()) return false;
  const auto digits = name.substr(dot + 1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return false;
  name = name.substr(0, dot);
  return true;
}

bool isSaveTemporary(std::string_view name) {
  if (!name.starts_with('.') || !name.ends_with(temporarySuffix)) return false;
  name = name.substr(1, name.size() - 1 - temporarySuffix.size());
  return stripNumber(name) && stripNumber(name) && !name.empty();
}

// Only regular files of the game's own naming go; links are never followed.
void removeTemporariesIn(const char* folderPath) {
  const int folder = open(folderPath, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  DIR* entries = fdopendir(folder);
  if (entries == nullptr) {
    close(folder);
    return;
  }
  while (const dirent* entry = readdir(entries)) {
    struct stat status {};
    if (isSaveTemporary(entry->d_name) && fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode)) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
  closedir(entries);
}

}  // namespace

int replaceFile(const char* path, const unsigned char* bytes, std::size_t count) {
  const Target target = inspectTarget(path);
  if (target.state == TargetState::Refused) return 0;
  const SavePath save = splitPath(path);
  std::string temporary;
  const int file = createTemporary(save, temporary);
  if (file < 0) {
    return target.state == TargetState::Replaceable && folderRefusedCreation() ? writeInPlace(path, bytes, count) : 0;
  }
  if (fillTemporary(file, target, bytes, count) && systemCall([&] { return rename(temporary.c_str(), path); }) == 0) {
    return syncFolder(save) ? 1 : 0;
  }
  unlink(temporary.c_str());
  return 0;
}

void removeStaleSaveFiles() {
  for (const char* folder : saveFolders) removeTemporariesIn(folder);
}
