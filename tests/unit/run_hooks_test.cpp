// The read hook of a run: what it is handed, and when it is called at all. The step hook
// has tests of its own, beside the reconstruction's.

#include <gtest/gtest.h>

#include <string>

#include "frontend/driver.h"
#include "tests/support/capture.h"
#include "tests/support/scratch_folder.h"

namespace {

// Appends what the hook was handed, as PREORDER|INORDER, to the string at `context`.
void ObserveRead(void* context, const char* preorder, const char* inorder) {
  *static_cast<std::string*>(context) += std::string(preorder) + "|" + inorder + ";";
}

// Runs sorvane on a tree.txt holding `file` with `hooks`, and returns its status.
int RunOn(const char* file, const RunHooks* hooks) {
  const ScratchFolder folder;
  EXPECT_TRUE(folder.WriteFile("tree.txt", file));
  int status = -1;
  Capture([&] { status = RunSorvane(hooks); });
  return status;
}

struct ReadCase {
  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

  const char* name;
  const char* file;  // the content of tree.txt
  const char* read;  // what the read hook is handed, as PREORDER|INORDER;, "" for no call
  int status;        // the run's exit status
};

class OnReadHook : public testing::TestWithParam<ReadCase> {};

TEST_P(OnReadHook, IsHandedTheStringsAsTheRunHoldsThem) {
  const ReadCase& c = GetParam();
  std::string read;
  const RunHooks hooks{&ObserveRead, &read, {nullptr, nullptr}};
  EXPECT_EQ(RunOn(c.file, &hooks), c.status);
  EXPECT_EQ(read, c.read);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OnReadHook,
    testing::Values(ReadCase{"Sample", "ABDECF\ndbeafc\n", "abdecf|dbeafc;", 0},
                    ReadCase{"PartialTree", "abc\nabd\n", "abc|abd;", 0},
                    ReadCase{"EmptyStrings", " \t\n\n", "|;", 0},
                    ReadCase{"LengthsDiffer", "  ABC \nab\n", "abc|ab;", 103},
                    ReadCase{"MissingLine", "abc\n", "", 102}),
    [](const testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.name); });

// Hooks belong to one run: a later run without them calls nothing, and a run whose hooks
// are null runs as the console does.
TEST(OnReadHook, BelongsToOneRunAlone) {
  std::string read;
  const RunHooks hooks{&ObserveRead, &read, {nullptr, nullptr}};
  EXPECT_EQ(RunOn("ab\nba\n", &hooks), 0);
  EXPECT_EQ(RunOn("ab\nba\n", nullptr), 0);
  const RunHooks none{nullptr, &read, {nullptr, &read}};
  EXPECT_EQ(RunOn("ab\nba\n", &none), 0);
  EXPECT_EQ(read, "ab|ba;");
}

}  // namespace
