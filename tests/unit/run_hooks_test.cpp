// The hooks of a run: what the read and the rebuilt hook are handed, and when they are
// called at all. The step hook has tests of its own, beside the reconstruction's.

#include <gtest/gtest.h>

#include <string>

#include "frontend/driver.h"
#include "tests/support/capture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tree_text.h"
#include "tree/binary_tree.h"

namespace {

struct Observed {
  std::string read;      // what the read hook was handed, as PREORDER|INORDER for each call
  int calls = 0;         // how often the rebuilt hook was called
  std::string shape;     // the tree it was handed, in the notation of Shape
  std::string preorder;  // the preorder string it was handed
  bool rebuilt = false;  // whether it was told that the whole tree was rebuilt
};

void ObserveRead(void* context, const char* preorder, const char* inorder) {
  static_cast<Observed*>(context)->read += std::string(preorder) + "|" + inorder;
}

void Observe(void* context, const BinaryTree* tree, const char* preorder, bool rebuilt) {
  Observed& observed = *static_cast<Observed*>(context);
  ++observed.calls;
  observed.shape = Shape(tree->root);
  observed.preorder = preorder;
  observed.rebuilt = rebuilt;
}

// Runs sorvane on a tree.txt holding `file` with `hooks`, and returns its status.
int RunOn(const char* file, const RunHooks* hooks) {
  const ScratchFolder folder;
  EXPECT_TRUE(folder.WriteFile("tree.txt", file));
  int status = -1;
  Capture([&] { status = RunSorvane(hooks); });
  return status;
}

struct ObserverCase {
  friend void PrintTo(const ObserverCase& c, std::ostream* out) { *out << c.name; }

  const char* name;
  const char* file;      // the content of tree.txt
  const char* read;      // what the read hook is handed, as PREORDER|INORDER; "" for no call
  int calls;             // how often the rebuilt hook is called
  const char* shape;     // the tree it is handed
  const char* preorder;  // the preorder string it is handed
  bool rebuilt;          // whether the whole tree was rebuilt
};

class OnRebuiltHook : public testing::TestWithParam<ObserverCase> {};

TEST_P(OnRebuiltHook, IsHandedTheTreeOfTheRun) {
  const ObserverCase& c = GetParam();
  Observed observed;
  const RunHooks hooks{&ObserveRead, &Observe, nullptr, &observed};
  RunOn(c.file, &hooks);
  EXPECT_EQ(observed.read, c.read);
  EXPECT_EQ(observed.calls, c.calls);
  EXPECT_EQ(observed.shape, c.shape);
  EXPECT_EQ(observed.preorder, c.preorder);
  EXPECT_EQ(observed.rebuilt, c.rebuilt);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, OnRebuiltHook,
    testing::Values(ObserverCase{"Sample", "ABDECF\ndbeafc\n", "abdecf|dbeafc", 1,
                                 "a(b(d,e),c(f,))", "abdecf", true},
                    ObserverCase{"PartialTree", "abc\nabd\n", "abc|abd", 1, "a(,b)", "abc", false},
                    ObserverCase{"FirstLabelNotFound", "xab\nabc\n", "xab|abc", 1, "x", "xab",
                                 false},
                    ObserverCase{"EmptyTree", " \t\n\n", "|", 1, "", "", true},
                    ObserverCase{"LengthsDiffer", "  ABC \nab\n", "abc|ab", 0, "", "", false},
                    ObserverCase{"MissingLine", "abc\n", "", 0, "", "", false}),
    [](const testing::TestParamInfo<ObserverCase>& test) { return std::string(test.param.name); });

// Hooks belong to one run: a later run without them calls nothing, and a run whose hook
// is null runs as the console does.
TEST(OnRebuiltHook, BelongsToOneRunAlone) {
  Observed observed;
  const RunHooks hooks{nullptr, &Observe, nullptr, &observed};
  EXPECT_EQ(RunOn("ab\nba\n", &hooks), 0);
  EXPECT_EQ(RunOn("ab\nba\n", nullptr), 0);
  const RunHooks none{nullptr, nullptr, nullptr, &observed};
  EXPECT_EQ(RunOn("ab\nba\n", &none), 0);
  EXPECT_EQ(observed.calls, 1);
}

}  // namespace
