#pragma once
#include <cstdio>
#include <string>

// Collects everything written to standard output (or to the given stream, such
// as standard error) while it lives.
struct CaptureStdout {
  explicit CaptureStdout(std::FILE* stream = stdout);
  ~CaptureStdout();
  CaptureStdout(const CaptureStdout&) = delete;
  CaptureStdout& operator=(const CaptureStdout&) = delete;

  // What has been written so far.
  std::string text();

 private:
  std::FILE* stream;
  int savedFd;
  std::string file;
};
