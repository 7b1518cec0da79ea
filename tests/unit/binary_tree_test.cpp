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
  for (const int level : {0, 1, 3, 98, 99, 100, 250}) {
    SCOPED_TRACE(level);
    EXPECT_EQ(Draw(node, level), "\n" + Indentation(level) + "[ x ]");
  }
  EXPECT_EQ(Draw(node, 3), "\n--|-----|-----|---[ x ]");
  EXPECT_EQ(Draw(node, -2), "\n[ x ]");
  UprootBinaryTree(node);
}

TEST(PrintBinaryTree, DrawsADeepChainWithGrowingIndentation) {
  std::string chain;  // a right chain of 120 nodes: a(,b(,c(...)))
  std::string expected;
  for (int i = 0; i < 120; ++i) {
    const char label = static_cast<char>('a' + i % 26);
    chain += label;
    if (i < 119) chain += "(,";
    expected += "\n" + Indentation(i) + "[ " + label + " ]";
  }
  chain += std::string(119, ')');
  EXPECT_EQ(DrawShape(chain), expected);
}

}  // namespace
