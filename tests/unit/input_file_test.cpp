// The run closes tree.txt on every path: the descriptor that a file opened after the run
// gets is the one that it got before, the lowest free one.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frontend/driver.h"
#include "tests/support/capture.h"
#include "tests/support/scratch_folder.h"

namespace {

// The descriptor that the next file opened gets, the lowest free one.
int NextDescriptor() {
  std::FILE* const probe = std::fopen("probe.txt", "w");
  EXPECT_NE(probe, nullptr);
  if (probe == nullptr) return -1;
  const int descriptor = fileno(probe);
  std::fclose(probe);
  return descriptor;
}

struct ClosingCase {
  friend void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

  const char* name;
  const char* file;  // the content of tree.txt, or null for none
  int status;        // the run's exit status
};

class InputFile : public testing::TestWithParam<ClosingCase> {};

TEST_P(InputFile, IsClosedWhateverTheRunComesTo) {
  const ClosingCase& c = GetParam();
  const ScratchFolder folder;
  if (c.file != nullptr) {
    ASSERT_TRUE(folder.WriteFile("tree.txt", c.file));
  }
  // Both are taken while the output is captured, whose own files hold descriptors too.
  int status = -1;
  int before = -1;
  int after = -1;
  Capture([&] {
    before = NextDescriptor();
    status = RunSorvane(nullptr);
    after = NextDescriptor();
  });
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, InputFile,
    testing::Values(ClosingCase{"Rebuilt", "ABDECF\ndbeafc\n", 0},
                    ClosingCase{"Refused", "abc\nabd\n", 0}, ClosingCase{"NoFile", nullptr, 100},
                    ClosingCase{"EmptyFile", "", 102}, ClosingCase{"OneLine", "abc\n", 102},
                    ClosingCase{"LengthsDiffer", "abc\nab\n", 103}),
    [](const testing::TestParamInfo<ClosingCase>& test) { return std::string(test.param.name); });

}  // namespace
