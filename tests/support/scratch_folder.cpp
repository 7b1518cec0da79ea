/*
 * Gives a test its own working folder for the object's lifetime.
 */
#include "tests/support/scratch_folder.h"

#include <cstdio>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() : previous_(fs::current_path()) {
  std::random_device seed;
  std::mt19937 random(seed());
  for (;;) {  // a fresh name: create_directory is false for one that exists already
    path_ = fs::temp_directory_path() / ("sorvane-" + std::to_string(random()));
    if (fs::create_directory(path_)) break;
  }
  fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The process has to leave the folder first, since Windows does not remove a current folder. The
  // error codes keep these calls from throwing out of the destructor.
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

bool ScratchFolder::WriteFile(const std::string& name, const std::string& content) const {
  std::FILE* const file = std::fopen((path_ / name).string().c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  // Closing comes first so that it happens even after a short write.
  return std::fclose(file) == 0 && written;
}
