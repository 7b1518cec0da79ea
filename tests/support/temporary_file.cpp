/*
 * Opens a self-deleting temporary file, through random names on Windows and std::tmpfile
 * elsewhere.
 */
#include "tests/support/temporary_file.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <filesystem>
#include <random>
#include <string>
#endif

std::FILE* TemporaryFile() {
#ifdef _WIN32
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name =
        (std::filesystem::temp_directory_path() / ("sorvane-" + std::to_string(random()) + ".tmp"))
            .string();
    // _O_EXCL makes the call fail on a name that exists, so the loop draws another, up to 100
    // times.
    const int descriptor =
        _open(name.c_str(), _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_TEMPORARY, 0600);
    if (descriptor >= 0) return _fdopen(descriptor, "w+b");
  }
  return nullptr;
#else
  return std::tmpfile();
#endif
}
