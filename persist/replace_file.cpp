#include "persist/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/platform.h"

int (*saveCallFault)(SaveCall call) = nullptr;

namespace {

// Temporary files are named ".<file>.<process>.<counter>.tmp".
constexpr std::string_view temporarySuffix = ".tmp";
// A name some earlier run left behind is passed over; this many are tried.
constexpr int nameAttempts = 100;
// No save takes this long: a temporary file left alone for longer is nobody's.
constexpr time_t abandonedAfterSeconds = 60;

// One system call of a save, unless the seam fails it first.
template <typename Call>
auto systemCall(SaveCall name, Call call) -> decltype(call()) {
  if (saveCallFault != nullptr) {
    if (const int error = saveCallFault(name); error != 0) {
      errno = error;
      return -1;
    }
  }
  return call();
}

// New: nothing there, or a link, which the save replaces with a file of its own.
enum class TargetState { New, Replaceable, Refused };

struct Target {
  TargetState state;
  mode_t mode;
  uid_t owner;
  gid_t group;
};

// What opening the file for reading and for writing would have met: a file that
// could not be read might hold records the game never saw, so it is not replaced.
// A link is not followed: what it points to is not the save's, and taking on its
// owner or mode would hand a save that program's rights.
Target inspectTarget(const char* path) {
  struct stat status {};
  if (systemCall(SaveCall::Inspect, [&] { return lstat(path, &status); }) != 0) {
    return {errno == ENOENT ? TargetState::New : TargetState::Refused, 0, 0, 0};
  }
  if (S_ISLNK(status.st_mode)) return {TargetState::New, 0, 0, 0};
  const bool usable = S_ISREG(status.st_mode) && systemCall(SaveCall::CheckAccess, [&] {
                        return faccessat(AT_FDCWD, path, R_OK | W_OK, AT_EACCESS);
                      }) == 0;
  return {usable ? TargetState::Replaceable : TargetState::Refused, status.st_mode & 0777, status.st_uid,
          status.st_gid};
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
    const int file = systemCall(SaveCall::CreateTemporary, [&] {
      return open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
    if (file >= 0 || errno != EEXIST) return file;
  }
  return -1;
}

bool writeAll(int file, const unsigned char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = systemCall(SaveCall::Write, [&] { return write(file, bytes, count); });
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

// Writes the bytes, flushes them to the disk and closes the file, whatever fails.
bool writeSyncClose(int file, const unsigned char* bytes, std::size_t count) {
  const bool synced =
      writeAll(file, bytes, count) && systemCall(SaveCall::SyncFile, [&] { return fsync(file); }) == 0;
  return close(file) == 0 && synced;
}

// A file system without owners or modes (the FAT of a console's card) refuses to
// set them, or has no call for it, while every file it holds has the same ones:
// a new file that already has the old one's keeps all there was to keep. Any
// other failure is one. The refusal's error stays for the caller.
bool alreadyKept(int file, const Target& target) {
  const int refusal = errno;
  if (refusal != EPERM && refusal != ENOSYS && refusal != EOPNOTSUPP) return false;
  struct stat status {};
  const bool same = fstat(file, &status) == 0 && status.st_uid == target.owner && status.st_gid == target.group &&
                    (status.st_mode & 0777) == target.mode;
  errno = refusal;
  return same;
}

// A replaced file stays its owner's, in its group, with its permissions: a
// player's save written by someone else must stay one the player can write. A
// new file is the writer's, with what the umask leaves of 0666. No save carries
// set-id or sticky bits: it is data, never a program.
bool keepOwnerAndMode(int file, const Target& target) {
  if (target.state == TargetState::New) return true;
  const bool kept =
      systemCall(SaveCall::KeepOwner, [&] { return fchown(file, target.owner, target.group); }) == 0 &&
      systemCall(SaveCall::KeepMode, [&] { return fchmod(file, target.mode); }) == 0;
  return kept || alreadyKept(file, target);
}

// Makes the rename itself survive a power loss. The new bytes are in place
// whatever happens here, so a failure is only worth a line. A file system that
// cannot sync a directory (EINVAL) offers nothing more.
void syncFolder(const SavePath& save, const char* path) {
  const int folder = systemCall(SaveCall::OpenFolder, [&] {
    return open(folderToOpen(save).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  });
  const bool synced = folder >= 0 && (systemCall(SaveCall::SyncFolder, [&] { return fsync(folder); }) == 0 ||
                                      errno == EINVAL);
  const int error = errno;
  if (folder >= 0) close(folder);
  if (!synced) {
    std::fprintf(stderr, "Vorteel: %s is saved, but its folder could not be flushed to the disk: %s\n", path,
                 std::strerror(error));
  }
}

// A folder the player may not write to can still hold a save they may write, and
// a file that cannot be given the save's owner can still be written over. Such a
// save is written in place, as before, at the risk of a crash mid-write. Never
// through a link, and only into a regular file: what is put at the name after
// it was looked at is opened without blocking, so a FIFO cannot hold the game.
// No save keeps a set-id or sticky bit; where the player may not change the
// mode, the kernel's own rule for a write stands.
int writeInPlace(const char* path, const unsigned char* bytes, std::size_t count) {
  const int file = systemCall(SaveCall::OpenInPlace, [&] {
    return open(path, O_WRONLY | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  });
  if (file < 0) return 0;
  struct stat status {};
  if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(file);
    return 0;
  }
  if ((status.st_mode & 07000) != 0) fchmod(file, status.st_mode & 0777);
  return writeSyncClose(file, bytes, count) ? 1 : 0;
}

bool folderRefusedCreation() { return errno == EACCES || errno == EPERM; }

void discardTemporary(int file, const std::string& temporary) {
  close(file);
  unlink(temporary.c_str());
}

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The process that wrote the temporary file `entry` of the save `name`, or 0 when
// `entry` is not one of that save's temporary files.
pid_t writerOf(std::string_view entry, const std::string& name) {
  const std::string prefix = "." + name + ".";
  if (!entry.starts_with(prefix) || !entry.ends_with(temporarySuffix)) return 0;
  entry = entry.substr(prefix.size(), entry.size() - prefix.size() - temporarySuffix.size());
  const auto dot = entry.find('.');
  if (dot == std::string_view::npos || !allDigits(entry.substr(0, dot)) || !allDigits(entry.substr(dot + 1))) {
    return 0;
  }
  pid_t writer = 0;
  const auto [end, error] = std::from_chars(entry.data(), entry.data() + dot, writer);
  return error == std::errc{} && end == entry.data() + dot ? writer : 0;
}

// A writer that is gone left its file for good. A living process of that id may
// be another one that took the id over, so its file goes once nothing has
// written it for longer than any save takes.
bool isAbandoned(pid_t writer, const struct stat& status) {
  const bool writerGone = kill(writer, 0) != 0 && errno == ESRCH;
  return writerGone || std::time(nullptr) - status.st_mtime > abandonedAfterSeconds;
}

int putInPlace(const char* path, const unsigned char* bytes, std::size_t count) {
  const Target target = inspectTarget(path);
  if (target.state == TargetState::Refused) return 0;
  const SavePath save = splitPath(path);
  std::string temporary;
  const int file = createTemporary(save, temporary);
  if (file < 0) {
    return target.state == TargetState::Replaceable && folderRefusedCreation() ? writeInPlace(path, bytes, count) : 0;
  }
  if (!keepOwnerAndMode(file, target)) {
    const bool ownerRefused = errno == EPERM;
    discardTemporary(file, temporary);
    return ownerRefused ? writeInPlace(path, bytes, count) : 0;
  }
  if (!writeSyncClose(file, bytes, count) ||
      systemCall(SaveCall::Rename, [&] { return rename(temporary.c_str(), path); }) != 0) {
    unlink(temporary.c_str());
    return 0;
  }
  syncFolder(save, path);
  return 1;
}

}  // namespace

int replaceFile(const char* path, const unsigned char* bytes, std::size_t count) {
  const int placed = putInPlace(path, bytes, count);
  if (placed == 1) keepSaves();
  return placed;
}

// Only regular files go; links are never followed.
void removeStaleTemporaries(const char* path) {
  const SavePath save = splitPath(path);
  const int folder = open(folderToOpen(save).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  DIR* entries = fdopendir(folder);
  if (entries == nullptr) {
    close(folder);
    return;
  }
  while (const dirent* entry = readdir(entries)) {
    const pid_t writer = writerOf(entry->d_name, save.name);
    struct stat status {};
    if (writer > 0 && fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && isAbandoned(writer, status)) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
  closedir(entries);
}
