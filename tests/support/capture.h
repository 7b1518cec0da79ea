// Captures what a piece of code writes to standard output and standard error.

#ifndef SORVANE_TESTS_SUPPORT_CAPTURE_H_
#define SORVANE_TESTS_SUPPORT_CAPTURE_H_

#include <functional>
#include <string>

struct Captured {
  std::string out;  // bytes written to standard output
  std::string err;  // bytes written to standard error
};

// Runs `action` with both standard streams sent to temporary files and returns what it
// wrote to each. The streams are restored afterwards.
Captured Capture(const std::function<void()>& action);

#endif  // SORVANE_TESTS_SUPPORT_CAPTURE_H_
