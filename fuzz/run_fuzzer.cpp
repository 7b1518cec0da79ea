// Fuzzes the whole run: the input bytes become tree.txt, read through the real line
// reader and run through the whole sequence, which must end with one of its statuses.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "frontend/driver.h"

namespace {

char folder[] = "/tmp/sorvane-fuzz-XXXXXX";  // the working folder, named by mkdtemp

void RemoveFolder() {
  std::remove("tree.txt");
  rmdir(folder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // The run writes to standard output, which nobody reads here; standard error is closed
  // with -close_fd_mask=2 so that the fuzzer's own reports stay readable.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  if (mkdtemp(folder) == nullptr || chdir(folder) != 0) std::abort();
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* const file = std::fopen("tree.txt", "wb");
  if (file == nullptr) std::abort();
  if (std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();

  switch (RunSorvane(nullptr)) {
    case 0:    // reached the end
    case 102:  // a line is missing
    case 103:  // the lengths differ
      return 0;
    default:  // the file exists and memory is plenty: nothing else may happen
      std::abort();
  }
}
