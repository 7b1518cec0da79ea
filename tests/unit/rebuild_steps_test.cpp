// The steps that a reconstruction reports to its hooks, each written as a line of text:
//
//   INDEX:SYMBOL@POSITION PLACE HOLDER OUTCOME closed:SYMBOLS stack:ENTRIES
//
// HOLDER is the label of the entry that holds the position ("-" for none), closed: lists
// the labels of the entries popped for the character, the last popped first, and stack:
// the range stack after the step, top first, each entry as label[leftStart,leftEnd|
// rightStart,rightEnd]. An out-of-order step ends with blocker: and the label of the right
// child that came first, with its inorder position.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/driver.h"
#include "tests/support/capture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/tree_text.h"
#include "tree/binary_tree.h"
#include "tree/reconstruction.h"
#include "tree/stack.h"

namespace {

const char* PlaceName(RebuildPlace place) {
  switch (place) {
    case RebuildPlace::kNone:
      return "none";
    case RebuildPlace::kRoot:
      return "root";
    case RebuildPlace::kLeftChild:
      return "left";
    case RebuildPlace::kRightChild:
      return "right";
    case RebuildPlace::kOwnPosition:
      return "own";
  }
  return "?";
}

const char* OutcomeName(RebuildOutcome outcome) {
  switch (outcome) {
    case RebuildOutcome::kPlaced:
      return "placed";
    case RebuildOutcome::kNotFound:
      return "not-found";
    case RebuildOutcome::kOutOfOrder:
      return "out-of-order";
    case RebuildOutcome::kRepeated:
      return "repeated";
  }
  return "?";
}

std::string Entry(const StackNode* entry) {
  return std::string(1, entry->treeNode->symbol) + "[" + std::to_string(entry->leftStart) + "," +
         std::to_string(entry->leftEnd) + "|" + std::to_string(entry->rightStart) + "," +
         std::to_string(entry->rightEnd) + "]";
}

std::string StepText(const RebuildStep& step) {
  std::string text = std::to_string(step.index) + ":" + step.symbol + "@" +
                     std::to_string(step.position) + " " + PlaceName(step.place) + " " +
                     (step.holder == nullptr ? '-' : step.holder->treeNode->symbol) + " " +
                     OutcomeName(step.outcome) + " closed:";
  for (const StackNode* entry = step.closed; entry != nullptr; entry = entry->next) {
    text += entry->treeNode->symbol;
  }
  text += " stack:";
  for (const StackNode* entry = step.stack->top; entry != nullptr; entry = entry->next) {
    text += (entry == step.stack->top ? "" : " ") + Entry(entry);
  }
  if (step.blocker != nullptr) {
    text += std::string(" blocker:") + step.blocker->symbol + "@" +
            std::to_string(step.blockerPosition);
  } else if (step.blockerPosition != -1) {
    text += " blockerPosition:" + std::to_string(step.blockerPosition);  // with no blocker
  }
  return text;
}

void Record(void* context, const RebuildStep* step) {
  static_cast<std::vector<std::string>*>(context)->push_back(StepText(*step));
}

struct StepsCase {
  friend void PrintTo(const StepsCase& c, std::ostream* out) { *out << c.name; }

  const char* name;
  const char* preorder;
  const char* inorder;
  std::vector<std::string> steps;  // what the hook is told, a line a step
  const char* shape;               // the tree afterwards
};

class RebuildSteps : public testing::TestWithParam<StepsCase> {};

TEST_P(RebuildSteps, AreReportedOneACharacter) {
  const StepsCase& c = GetParam();
  std::vector<std::string> steps;
  const RebuildHooks hooks{&Record, &steps};
  BinaryTree* const tree = CreateBinaryTree();
  Capture([&] { PreInordertoBinTree(tree, c.preorder, c.inorder, nullptr, &hooks); });
  EXPECT_EQ(steps, c.steps);
  EXPECT_EQ(Shape(tree->root), c.shape);
  AnnihilateBinaryTree(tree);
}

// Every entry that a step shows, on the stack, closed or holding, has its node at the
// position that StackNodePosition gives: where its label stands in the inorder string.
TEST_P(RebuildSteps, ShowEachEntryAtItsNodesPosition) {
  const StepsCase& c = GetParam();
  struct Seen {
    const char* inorder;
    int entries = 0;
  } seen{c.inorder};
  const RebuildHooks hooks{[](void* context, const RebuildStep* step) {
                             Seen& s = *static_cast<Seen*>(context);
                             const auto check = [&s](const StackNode* entry) {
                               const char* const at =
                                   std::strchr(s.inorder, entry->treeNode->symbol);
                               ASSERT_NE(at, nullptr);
                               EXPECT_EQ(StackNodePosition(entry), at - s.inorder);
                               EXPECT_EQ(StackNodePosition(entry), entry->rightStart - 1);
                               ++s.entries;
                             };
                             for (const StackNode* e = step->stack->top; e != nullptr; e = e->next)
                               check(e);
                             for (const StackNode* e = step->closed; e != nullptr; e = e->next)
                               check(e);
                             if (step->holder != nullptr) check(step->holder);
                           },
                           &seen};
  BinaryTree* const tree = CreateBinaryTree();
  Capture([&] { PreInordertoBinTree(tree, c.preorder, c.inorder, nullptr, &hooks); });
  EXPECT_EQ(seen.entries > 0, c.steps.size() > 1);  // a run past its first character has some
  AnnihilateBinaryTree(tree);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, RebuildSteps,
    testing::Values(
        StepsCase{"WorkedExample",
                  "abdecf",
                  "dbeafc",
                  {"0:a@3 root - placed closed: stack:a[0,2|4,5]",
                   "1:b@1 left a placed closed: stack:b[0,0|2,2] a[0,2|4,5]",
                   "2:d@0 left b placed closed: stack:d[0,-1|1,0] b[0,0|2,2] a[0,2|4,5]",
                   "3:e@2 right b placed closed:d stack:e[2,1|3,2] b[0,0|2,2] a[0,2|4,5]",
                   "4:c@5 right a placed closed:be stack:c[4,4|6,5] a[0,2|4,5]",
                   "5:f@4 left c placed closed: stack:f[4,3|5,4] c[4,4|6,5] a[0,2|4,5]"},
                  "a(b(d,e),c(f,))"},
        StepsCase{"LeftChain",
                  "abcd",
                  "dcba",
                  {"0:a@3 root - placed closed: stack:a[0,2|4,3]",
                   "1:b@2 left a placed closed: stack:b[0,1|3,2] a[0,2|4,3]",
                   "2:c@1 left b placed closed: stack:c[0,0|2,1] b[0,1|3,2] a[0,2|4,3]",
                   "3:d@0 left c placed closed: stack:d[0,-1|1,0] c[0,0|2,1] b[0,1|3,2] "
                   "a[0,2|4,3]"},
                  "a(b(c(d,),),)"},
        StepsCase{"RefusedRoot", "xab", "abc", {"0:x@-1 root - not-found closed: stack:"}, "x"},
        StepsCase{"LaterNotFound",
                  "abc",
                  "abd",
                  {"0:a@0 root - placed closed: stack:a[0,-1|1,2]",
                   "1:b@1 right a placed closed: stack:b[1,0|2,2] a[0,-1|1,2]",
                   "2:c@-1 none - not-found closed: stack:b[1,0|2,2] a[0,-1|1,2]"},
                  "a(,b)"},
        StepsCase{"OutOfOrder",
                  "abc",
                  "cab",
                  {"0:a@1 root - placed closed: stack:a[0,0|2,2]",
                   "1:b@2 right a placed closed: stack:b[2,1|3,2] a[0,0|2,2]",
                   "2:c@0 left a out-of-order closed:b stack:a[0,0|2,2] blocker:b@2"},
                  "a(,b)"},
        StepsCase{"Repeat",
                  "aba",
                  "baa",
                  {"0:a@1 root - placed closed: stack:a[0,0|2,2]",
                   "1:b@0 left a placed closed: stack:b[0,-1|1,0] a[0,0|2,2]",
                   "2:a@1 own a repeated closed:b stack:a[0,0|2,2]"},
                  "a(b,)"},
        StepsCase{"RepeatedRoot",
                  "aa",
                  "aa",
                  {"0:a@0 root - placed closed: stack:a[0,-1|1,1]",
                   "1:a@0 own a repeated closed: stack:a[0,-1|1,1]"},
                  "a"},
        StepsCase{"EmptyStrings", "", "", {}, ""}),
    [](const testing::TestParamInfo<StepsCase>& test) { return std::string(test.param.name); });

// Every step names its own node: the one linked into the tree where it was placed, the
// refused one where it was not; a refusal out of order also names the child that blocks it.
TEST(RebuildSteps, NameTheNodesOfTheTree) {
  struct Seen {
    std::vector<const BinaryTreeNode*> nodes;
    std::vector<const BinaryTreeNode*> blockers;
    std::vector<char> symbols;
  } seen;
  const RebuildHooks hooks{[](void* context, const RebuildStep* step) {
                             Seen& s = *static_cast<Seen*>(context);
                             s.nodes.push_back(step->node);
                             s.blockers.push_back(step->blocker);
                             s.symbols.push_back(step->node->symbol);
                           },
                           &seen};
  BinaryTree* const tree = CreateBinaryTree();
  Capture([&] { PreInordertoBinTree(tree, "abdc", "dbac", nullptr, &hooks); });
  const BinaryTreeNode* const a = tree->root;
  EXPECT_EQ(seen.nodes, (std::vector<const BinaryTreeNode*>{
                            a, a->leftChild, a->leftChild->leftChild, a->rightChild}));
  EXPECT_EQ(seen.blockers, (std::vector<const BinaryTreeNode*>(4, nullptr)));
  AnnihilateBinaryTree(tree);

  seen = Seen{};
  BinaryTree* const refused = CreateBinaryTree();
  Capture([&] { PreInordertoBinTree(refused, "abc", "cab", nullptr, &hooks); });
  ASSERT_EQ(seen.nodes.size(), 3U);
  EXPECT_EQ(seen.nodes[1], refused->root->rightChild);
  EXPECT_NE(seen.nodes[2], nullptr);
  EXPECT_EQ(seen.symbols, (std::vector<char>{'a', 'b', 'c'}));
  EXPECT_EQ(seen.blockers[2], refused->root->rightChild);
  AnnihilateBinaryTree(refused);
}

// A null step hook, or none at all, rebuilds as before and reports nothing.
TEST(RebuildSteps, NullHookRebuildsAlike) {
  const RebuildHooks none{nullptr, nullptr};
  for (const RebuildHooks* hooks : {static_cast<const RebuildHooks*>(nullptr), &none}) {
    BinaryTree* const tree = CreateBinaryTree();
    EXPECT_EQ(PreInordertoBinTree(tree, "abdecf", "dbeafc", nullptr, hooks), tree);
    EXPECT_EQ(Shape(tree->root), "a(b(d,e),c(f,))");
    AnnihilateBinaryTree(tree);
  }
}

// The run hands its step hook to the reconstruction, with its own context.
TEST(RebuildSteps, ReachTheHooksOfARun) {
  std::vector<std::string> steps;
  const RunHooks hooks{nullptr, nullptr, {&Record, &steps}};
  const ScratchFolder folder;
  ASSERT_TRUE(folder.WriteFile("tree.txt", "AB\nba\n"));
  int status = -1;
  Capture([&] { status = RunSorvane(&hooks); });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(steps, (std::vector<std::string>{"0:a@1 root - placed closed: stack:a[0,0|2,1]",
                                             "1:b@0 left a placed closed: stack:b[0,-1|1,0] "
                                             "a[0,0|2,1]"}));
}

}  // namespace
