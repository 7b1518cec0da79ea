// A fresh, empty working folder for one in-process run of sorvane.

#ifndef SORVANE_TESTS_SUPPORT_SCRATCH_FOLDER_H_
#define SORVANE_TESTS_SUPPORT_SCRATCH_FOLDER_H_

#include <filesystem>
#include <string>

// Creates a new folder under the system's temporary folder and makes it the current
// working folder while it lives; on destruction, restores the previous working folder and
// removes the new one with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  // Writes `content` byte for byte to the file `name` in the folder and returns true, or
  // returns false when the file cannot be written.
  bool WriteFile(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path previous_;  // the working folder before this one
  std::filesystem::path path_;      // this folder
};

#endif  // SORVANE_TESTS_SUPPORT_SCRATCH_FOLDER_H_
