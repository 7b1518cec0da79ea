// The observer of a run: what it is handed, and when it is called at all.

#include <gtest/gtest.h>

#include <string>

#include "frontend/main.h"
#include "tests/support/capture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tree_text.h"
#include "tree/binary_tree.h"

namespace {

struct Observed {
  int calls = 0;         // how often the observer was called
  std::string shape;     // the tree it was handed, in the notation of Shape
  std::string preorder;  // the preorder string it was handed
  bool rebuilt = false;  // whether it was told that the whole tree was rebuilt
};
Observed observed;

void Observe(const BinaryTree* tree, const char* preorder, bool rebuilt) {
  ++observed.calls;
  observed.shape = Shape(tree->root);
  observed.preorder = preorder;
  observed.rebuilt = rebuilt;
}

struct ObserverCase {
  friend void PrintTo(const ObserverCase& c, std::ostream* out) { *out << c.name; }

  const char* name;
  const char* file;      // the content of tree.txt
  int calls;             // how often the observer is called
  const char* shape;     // the tree it is handed
  const char* preorder;  // the preorder string it is handed
  bool rebuilt;          // whether the whole tree was rebuilt
};

class RebuildObserverTest : public testing::TestWithParam<ObserverCase> {
 protected:
  void SetUp() override {
    observed = Observed{};
    SetRebuildObserver(&Observe);
  }
  void TearDown() override { SetRebuildObserver(nullptr); }
};

TEST_P(RebuildObserverTest, IsHandedTheTreeOfTheRun) {
  const ObserverCase& c = GetParam();
  const ScratchFolder folder;
  ASSERT_TRUE(folder.WriteFile("tree.txt", c.file));
  Capture([] { RunSorvane(); });
  EXPECT_EQ(observed.calls, c.calls);
  EXPECT_EQ(observed.shape, c.shape);
  EXPECT_EQ(observed.preorder, c.preorder);
  EXPECT_EQ(observed.rebuilt, c.rebuilt);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RebuildObserverTest,
    testing::Values(ObserverCase{"Sample", "ABDECF\ndbeafc\n", 1, "a(b(d,e),c(f,))", "abdecf",
                                 true},
                    ObserverCase{"PartialTree", "abc\nabd\n", 1, "a(,b)", "abc", false},
                    ObserverCase{"FirstLabelNotFound", "xab\nabc\n", 1, "x", "xab", false},
                    ObserverCase{"EmptyTree", "\n\n", 1, "", "", true},
                    ObserverCase{"LengthsDiffer", "abc\nab\n", 0, "", "", false},
                    ObserverCase{"MissingLine", "abc\n", 0, "", "", false}),
    [](const testing::TestParamInfo<ObserverCase>& test) { return std::string(test.param.name); });

TEST(RebuildObserver, NoneIsCalledOnceCleared) {
  observed = Observed{};
  SetRebuildObserver(&Observe);
  SetRebuildObserver(nullptr);
  const ScratchFolder folder;
  ASSERT_TRUE(folder.WriteFile("tree.txt", "ab\nba\n"));
  Capture([] { RunSorvane(); });
  EXPECT_EQ(observed.calls, 0);
}

}  // namespace
