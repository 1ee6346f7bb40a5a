#pragma once
#include <string>

// Collects everything written to standard output while it lives.
struct CaptureStdout {
  CaptureStdout();
  ~CaptureStdout();
  CaptureStdout(const CaptureStdout&) = delete;
  CaptureStdout& operator=(const CaptureStdout&) = delete;

  // What has been written so far.
  std::string text();

 private:
  int savedFd;
  std::string file;
};
