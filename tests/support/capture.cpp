#include "tests/support/capture.h"

#include <unistd.h>

#include <cstdio>

namespace {

// Points one standard stream at a temporary file while it lives.
class Redirect {
 public:
  explicit Redirect(std::FILE* stream)
      : stream_(stream), descriptor_(fileno(stream)), sink_(std::tmpfile()) {
    std::fflush(stream_);
    saved_ = dup(descriptor_);
    dup2(fileno(sink_), descriptor_);
  }
  Redirect(const Redirect&) = delete;
  Redirect& operator=(const Redirect&) = delete;
  ~Redirect() {
    Restore();
    std::fclose(sink_);
  }

  // Restores the stream and returns everything written to it meanwhile.
  std::string Collect() {
    Restore();
    std::string text;
    std::rewind(sink_);
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, sink_)) > 0;) text.append(chunk, n);
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stream_);
    dup2(saved_, descriptor_);
    close(saved_);
    saved_ = -1;
  }

  std::FILE* stream_;
  int descriptor_;
  std::FILE* sink_;
  int saved_ = -1;
};

}  // namespace

Captured Capture(const std::function<void()>& action) {
  Redirect out(stdout);
  Redirect err(stderr);
  action();
  Captured captured;
  captured.err = err.Collect();
  captured.out = out.Collect();
  return captured;
}
