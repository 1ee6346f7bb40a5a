#include "support/capture_stdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/work_dir.h"

CaptureStdout::CaptureStdout() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vorteel-stdout-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("cannot capture standard output");
  file = pattern;
  std::fflush(stdout);
  savedFd = dup(STDOUT_FILENO);
  dup2(fd, STDOUT_FILENO);
  close(fd);
}

CaptureStdout::~CaptureStdout() {
  std::fflush(stdout);
  dup2(savedFd, STDOUT_FILENO);
  close(savedFd);
  std::remove(file.c_str());
}

std::string CaptureStdout::text() {
  std::fflush(stdout);
  return readFile(file);
}

std::string printedBy(const std::function<void()>& action) {
  CaptureStdout out;
  action();
  return out.text();
}
