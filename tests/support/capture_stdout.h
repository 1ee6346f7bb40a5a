#pragma once
#include <cstdio>
#include <functional>
#include <string>

// Collects everything written to standard output (or to the given stream, such
// as standard error) while it lives. GoogleTest reports failures on standard
// output too, so a test checks what it collected only once the capture has
// ended: a failure inside it would go unseen.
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

// What `action` writes to standard output; the capture has ended on return.
std::string printedBy(const std::function<void()>& action);

template <class Result>
struct Printed {
  Result result;
  std::string text;
};

// What `action` returns, with what it writes to standard output.
template <class Action>
auto resultPrintedBy(const Action& action) {
  Printed<decltype(action())> printed{};
  printed.text = printedBy([&] { printed.result = action(); });
  return printed;
}
