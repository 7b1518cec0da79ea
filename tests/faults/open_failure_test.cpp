// Makes the open of tree.txt fail with a chosen error and checks how the run reports it.
//
// This binary is linked with `--wrap=fopen`, so that the program's fopen calls land in
// __wrap_fopen below, which fails the open of tree.txt on demand and otherwise hands the
// call to the real fopen.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontend/driver.h"
#include "tests/support/capture.h"
#include "tests/support/scratch_folder.h"

namespace {
int failingErrno = 0;  // the error that an open of tree.txt fails with; 0 for none
}  // namespace

// The names are the linker's, reserved as they are.
extern "C" {
// NOLINTNEXTLINE(bugprone-reserved-identifier)
std::FILE* __real_fopen(const char* name, const char* mode);

// NOLINTNEXTLINE(bugprone-reserved-identifier)
std::FILE* __wrap_fopen(const char* name, const char* mode) {
  if (failingErrno != 0 && std::strcmp(name, "tree.txt") == 0) {
    errno = failingErrno;
    return nullptr;
  }
  return __real_fopen(name, mode);
}
}

namespace {

struct OpenCase {
  friend void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

  const char* name;
  int error;            // what the open fails with
  int status;           // the run's exit status
  const char* message;  // what standard error receives
};

constexpr char kRule[] = "=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+";
const std::string kBanner = std::string("\n") + kRule +
                            "\n       Sorvane || Kelmira\n"
                            "Sorvane Developers | 0000000 | developers@sorvane.invalid\n" +
                            kRule + "\n";

class OpenFailure : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenFailure, EndsTheRunAfterTheBanner) {
  const OpenCase& c = GetParam();
  const ScratchFolder folder;
  ASSERT_TRUE(folder.WriteFile("tree.txt", "ABDECF\ndbeafc\n"));  // present, but not opened
  int status = -1;
  failingErrno = c.error;
  const Captured captured = Capture([&] { status = RunSorvane(nullptr); });
  failingErrno = 0;
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(captured.err, c.message);
  EXPECT_EQ(captured.out, kBanner);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFailure,
    testing::Values(
        OpenCase{"OutOfMemory", ENOMEM, 104, "\nFATAL ERROR!\nOut of memory."},
        OpenCase{"AccessDenied", EACCES, 100, "\nFATAL ERROR!\nFailed to open 'tree.txt'. "},
        OpenCase{"NoSuchFile", ENOENT, 100, "\nFATAL ERROR!\nFailed to open 'tree.txt'. "}),
    [](const testing::TestParamInfo<OpenCase>& test) { return std::string(test.param.name); });

}  // namespace
