#include "tests/support/capture.h"

#include <unistd.h>

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "tests/support/temporary_file.h"

namespace {

// Points one standard stream at a temporary file while it lives. On Windows the stream is
// put in binary mode meanwhile, so that the bytes captured are the program's own and not
// the line ends that the C runtime's text mode makes of them.
class Redirect {
 public:
  explicit Redirect(std::FILE* stream)
      : stream_(stream), descriptor_(fileno(stream)), sink_(TemporaryFile()) {
    std::fflush(stream_);
    saved_ = dup(descriptor_);
    dup2(fileno(sink_), descriptor_);
#ifdef _WIN32
    savedMode_ = _setmode(descriptor_, _O_BINARY);
#endif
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
#ifdef _WIN32
    _setmode(descriptor_, savedMode_);
#endif
    dup2(saved_, descriptor_);
    close(saved_);
    saved_ = -1;
  }

  std::FILE* stream_;
  int descriptor_;
  std::FILE* sink_;
  int saved_ = -1;  // a duplicate of the stream's own descriptor while redirected; else -1
#ifdef _WIN32
  int savedMode_ = 0;  // the stream's translation mode before it was redirected
#endif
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
