/*
 * Points the stream's descriptor at a temporary file, reads that file on demand, and restores the
 * saved descriptor on destruction.
 */
#include "support/capture_stdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/work_dir.h"

CaptureStdout::CaptureStdout(std::FILE* captured) : stream(captured) {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorteel-stdout-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("cannot capture standard output");
  file = pattern;
  // Text buffered earlier must reach the old destination first, or it would land in the capture.
  std::fflush(stream);
  savedFd = dup(fileno(stream));
  dup2(fd, fileno(stream));
  close(fd);
}

CaptureStdout::~CaptureStdout() {
  // Flushed before the switch back, so late text stays in the file.
  std::fflush(stream);
  dup2(savedFd, fileno(stream));
  close(savedFd);
  std::remove(file.c_str());
}

std::string CaptureStdout::text() {
  std::fflush(stream);
  return readFile(file);
}

std::string printedBy(const std::function<void()>& action) {
  CaptureStdout out;
  action();
  return out.text();
}
