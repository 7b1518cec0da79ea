/*
 * Checks how trees are drawn and how their traversals are written, on trees spelled in the
 * notation of Shape. DrawShape and Traverse build a tree from its text, run one operation on it,
 * release the nodes and hand back plain values to compare. Drawings come from captured standard
 * output, while traversals go into buffers prefilled with '#', which tells bytes left alone from
 * bytes written.
 */
#include "tree/binary_tree.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/capture.h"
#include "tests/support/tree_text.h"

namespace {

std::string Draw(const BinaryTreeNode* subtree, int level) {
  return Capture([&] { PrintBinaryTree(subtree, level); }).out;
}

std::string DrawShape(const std::string& shape) {
  BinaryTreeNode* const root = BuildShape(shape);
  std::string drawing = Draw(root, 0);
  UprootBinaryTree(root);
  return drawing;
}

// Two levels give "--|-----|---": the three dashes that end one unit meet the two that start the
// next, hence the runs of five in the expected drawings.
std::string Indentation(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "--|---";
  return text;
}

TEST(PrintBinaryTree, DrawsEveryNodeInPreorderBelowItsParent) {
  EXPECT_EQ(DrawShape("a(b(d,e),c(f,))"),
            "\n[ a ]"
            "\n--|---[ b ]"
            "\n--|-----|---[ d ]"
            "\n--|-----|---[ e ]"
            "\n--|---[ c ]"
            "\n--|-----|---[ f ]");
}

TEST(PrintBinaryTree, EmptyTreeDrawsNothing) {
  BinaryTree* const tree = CreateBinaryTree();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->root, nullptr);
  EXPECT_EQ(Draw(tree->root, 0), "");
  AnnihilateBinaryTree(tree);
}

// A drawing marks no side, so it cannot tell these two trees apart; Shape can.
TEST(PrintBinaryTree, OnlyChildIsDrawnTheSameOnEitherSide) {
  EXPECT_EQ(DrawShape("a(b,)"), "\n[ a ]\n--|---[ b ]");
  EXPECT_EQ(DrawShape("a(,b)"), "\n[ a ]\n--|---[ b ]");
}

TEST(PrintBinaryTree, LabelsAreWrittenAsTheirBytes) {
  EXPECT_EQ(DrawShape(" "), "\n[   ]");
  EXPECT_EQ(DrawShape("\xE9(\r,)"), "\n[ \xE9 ]\n--|---[ \r ]");
}

TEST(PrintBinaryTree, IndentsSixCharactersPerLevelAtAnyDepth) {
  BinaryTreeNode* const node = CreateBinaryTreeNode('x');
  // Level 250 takes 1500 characters of indentation, so a fixed limit on the depth or on the line
  // would show here.
  for (const int level : {0, 1, 3, 98, 99, 100, 250}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Draw(node, level), "\n" + Indentation(level) + "[ x ]");
  }
  EXPECT_EQ(Draw(node, 3), "\n--|-----|-----|---[ x ]");
  // A negative level draws like level 0.
  EXPECT_EQ(Draw(node, -2), "\n[ x ]");
  UprootBinaryTree(node);
}

TEST(PrintBinaryTree, DrawsADeepChainWithGrowingIndentation) {
  std::string chain;  // a right chain of 120 nodes: a(,b(,c(...)))
  std::string expected;
  for (int i = 0; i < 120; ++i) {
    // Labels start again at 'a' after 26 nodes; drawing does not need them to be distinct.
    const char label = static_cast<char>('a' + i % 26);
    chain += label;
    if (i < 119) chain += "(,";
    expected += "\n" + Indentation(i) + "[ " + label + " ]";
  }
  // The last node is a leaf and opens no parenthesis, so 119 of them close the chain.
  chain += std::string(119, ')');
  EXPECT_EQ(DrawShape(chain), expected);
}

// The labels of `shape` in `order`, written into a buffer of `capacity` bytes, and the
// count that WriteTraversal returned.
struct Written {
  std::string text;
  int count;
};

// The text is read up to the first NUL, so a refused write comes back as "" with the count -1. If
// no NUL were written, the '#' filling would show up in the text, and the string's own terminator
// would still end the copy.
Written Traverse(const std::string& shape, TraversalOrder order, int capacity = 128) {
  BinaryTreeNode* const root = shape.empty() ? nullptr : BuildShape(shape);
  std::string buffer(static_cast<std::size_t>(capacity) + 1, '#');
  const int count = WriteTraversal(root, order, buffer.data(), capacity);
  UprootBinaryTree(root);
  return {std::string(buffer.c_str()), count};
}

struct TraversalCase {
  const char* shape;
  const char* preorder;
  const char* inorder;
  const char* postorder;
  const char* levelOrder;
};

TEST(WriteTraversal, WritesEachOrderOfEachShape) {
  const TraversalCase cases[] = {
      {"a(b(d,e),c(f,))", "abdecf", "dbeafc", "debfca", "abcdef"},
      {"a", "a", "a", "a", "a"},
      {"a(b(c(d,),),)", "abcd", "dcba", "dcba", "abcd"},  // a left chain
      {"a(,b(,c(,d)))", "abcd", "abcd", "dcba", "abcd"},  // a right chain
      {"a(b(,d),c(e(,g),f))", "abdcegf", "bdaegcf", "dbgefca", "abcdefg"},
      {"\xE9(\r, )", "\xE9\r ", "\r\xE9 ", "\r \xE9", "\xE9\r "},  // labels as bytes
  };
  for (const TraversalCase& each : cases) {
    SCOPED_TRACE(each.shape);
    const std::string preorder = each.preorder;
    EXPECT_EQ(Traverse(each.shape, TraversalOrder::kPreorder).text, each.preorder);
    EXPECT_EQ(Traverse(each.shape, TraversalOrder::kInorder).text, each.inorder);
    EXPECT_EQ(Traverse(each.shape, TraversalOrder::kPostorder).text, each.postorder);
    EXPECT_EQ(Traverse(each.shape, TraversalOrder::kLevelOrder).text, each.levelOrder);
    // The count leaves out the NUL. Every order visits each node once, so the length of the
    // preorder serves for level order too.
    EXPECT_EQ(Traverse(each.shape, TraversalOrder::kLevelOrder).count,
              static_cast<int>(preorder.size()));
  }
}

TEST(WriteTraversal, AnEmptyTreeWritesAnEmptyString) {
  for (const TraversalOrder order : {TraversalOrder::kPreorder, TraversalOrder::kInorder,
                                     TraversalOrder::kPostorder, TraversalOrder::kLevelOrder}) {
    const Written written = Traverse("", order);
    EXPECT_EQ(written.count, 0);
    EXPECT_EQ(written.text, "");
  }
}

TEST(WriteTraversal, ATreeThatDoesNotFitLeavesAnEmptyString) {
  // Six labels need seven bytes with their NUL.
  for (const TraversalOrder order : {TraversalOrder::kPreorder, TraversalOrder::kInorder,
                                     TraversalOrder::kPostorder, TraversalOrder::kLevelOrder}) {
    EXPECT_EQ(Traverse("a(b(d,e),c(f,))", order, 7).count, 6);
    const Written cramped = Traverse("a(b(d,e),c(f,))", order, 6);
    EXPECT_EQ(cramped.count, -1);
    EXPECT_EQ(cramped.text, "");
  }
  // With a capacity of 0 there is no room even for the NUL, so the buffer must stay as it was. A
  // refusal with at least one byte stores an empty string instead.
  char untouched = '#';
  EXPECT_EQ(WriteTraversal(nullptr, TraversalOrder::kPreorder, &untouched, 0), -1);
  EXPECT_EQ(untouched, '#');
}

TEST(WriteTraversal, WritesNothingPastItsCapacity) {
  constexpr int kGuard = 4;  // bytes after the capacity that must stay as they were
  for (const TraversalOrder order : {TraversalOrder::kPreorder, TraversalOrder::kInorder,
                                     TraversalOrder::kPostorder, TraversalOrder::kLevelOrder}) {
    // Capacities 1 to 6 are too small for six labels and a NUL, 7 fits exactly and 8 leaves a byte
    // over.
    for (int capacity = 1; capacity <= 8; ++capacity) {
      SCOPED_TRACE(capacity);
      BinaryTreeNode* const root = BuildShape("a(b(d,e),c(f,))");
      std::string buffer(static_cast<std::size_t>(capacity + kGuard), '#');
      const int count = WriteTraversal(root, order, buffer.data(), capacity);
      UprootBinaryTree(root);
      EXPECT_EQ(count, capacity >= 7 ? 6 : -1);
      // At capacity 3 the buffer has 7 bytes, and those at 3 to 6 must still be '#'.
      EXPECT_EQ(buffer.substr(static_cast<std::size_t>(capacity)), std::string(kGuard, '#'));
      // A refusal must leave no partial labels behind, even where some of them would have fitted.
      EXPECT_EQ(std::string(buffer.c_str()).size(), capacity >= 7 ? 6U : 0U);
    }
  }
}

TEST(WriteTraversal, ARoomOfOneByteHoldsTheEmptyTree) {
  char room[2] = {'#', '#'};
  EXPECT_EQ(WriteTraversal(nullptr, TraversalOrder::kInorder, room, 1), 0);
  EXPECT_EQ(room[0], '\0');
  EXPECT_EQ(room[1], '#');
  BinaryTreeNode* const leaf = CreateBinaryTreeNode('a');
  // The call before left a NUL here; without this reset the check below would pass even if nothing
  // were written.
  room[0] = '#';
  EXPECT_EQ(WriteTraversal(leaf, TraversalOrder::kInorder, room, 1), -1);
  EXPECT_EQ(room[0], '\0');
  EXPECT_EQ(room[1], '#');
  UprootBinaryTree(leaf);
}

TEST(AnnihilateBinaryTree, TakesNullAndTellsNothing) {
  const Captured captured = Capture([] { AnnihilateBinaryTree(nullptr); });
  EXPECT_EQ(captured.out, "");
  EXPECT_EQ(captured.err, "");
}

TEST(WriteTraversal, ReachesTheBottomOfADeepChain) {
  std::string chain;  // a left chain of 120 nodes: a(b(c(...),),)
  std::string labels;
  for (int i = 0; i < 120; ++i) {
    const char label = static_cast<char>('a' + i % 26);
    labels += label;
    chain += label;
    if (i < 119) chain += "(";
  }
  // Each of the 119 inner nodes closes with an empty right side.
  for (int i = 0; i < 119; ++i) chain += ",)";
  EXPECT_EQ(Traverse(chain, TraversalOrder::kLevelOrder, 200).text, labels);
  // In a left chain each node comes after its only child, so postorder runs from the bottom up to
  // the root.
  EXPECT_EQ(Traverse(chain, TraversalOrder::kPostorder, 200).text,
            std::string(labels.rbegin(), labels.rend()));
}

}  // namespace
