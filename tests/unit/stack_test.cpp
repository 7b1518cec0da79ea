/*
 * Checks the stack of range entries that stands behind the reconstruction: last in, first out,
 * with each entry pointing to a tree node and carrying four bounds. The stack owns its entries but
 * not the nodes, so the tests release the nodes themselves, after the stack is done with them.
 */
#include "tree/stack.h"

#include <gtest/gtest.h>

#include "tests/support/capture.h"
#include "tree/binary_tree.h"

namespace {

constexpr char kUnderflowMessage[] = "\n\nERR: Stack Underflow\nCannot Pop From Empty Stack\n\n";

TEST(Stack, PopsEntriesInReverseOrderOfPushesAndKeepsTheTreeNodes) {
  BinaryTreeNode* const a = CreateBinaryTreeNode('a');
  BinaryTreeNode* const b = CreateBinaryTreeNode('b');
  Stack* const stack = CreateNewStack();
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->top, nullptr);

  // The bounds are leftStart, leftEnd, rightStart and rightEnd. These fit the inorder string
  // "dbeafc": a at 3 has 0 to 2 on its left and 4 to 5 on its right.
  ASSERT_TRUE(PushToStack(stack, a, 0, 2, 4, 5));
  ASSERT_TRUE(PushToStack(stack, b, 0, 0, 2, 2));
  const StackNode* const top = stack->top;
  EXPECT_EQ(top->treeNode, b);
  EXPECT_EQ(top->leftStart, 0);
  EXPECT_EQ(top->leftEnd, 0);
  EXPECT_EQ(top->rightStart, 2);
  EXPECT_EQ(top->rightEnd, 2);
  ASSERT_NE(top->next, nullptr);
  EXPECT_EQ(top->next->treeNode, a);
  EXPECT_EQ(top->next->rightEnd, 5);
  EXPECT_EQ(top->next->next, nullptr);

  EXPECT_EQ(PopFromStack(stack), b);
  EXPECT_EQ(PopFromStack(stack), a);
  EXPECT_EQ(stack->top, nullptr);
  // Reads the node after its entry is gone, which holds only if popping leaves nodes alone.
  EXPECT_EQ(b->symbol, 'b');
  AnnihilateStack(stack);
  UprootBinaryTree(a);
  UprootBinaryTree(b);
}

TEST(Stack, PopFromEmptyStackReportsUnderflowAndYieldsNull) {
  Stack* const stack = CreateNewStack();
  BinaryTreeNode sentinel{};
  // Starts non-null, so that the null seen below must come from the pop.
  BinaryTreeNode* popped = &sentinel;
  const Captured captured = Capture([&] { popped = PopFromStack(stack); });
  EXPECT_EQ(popped, nullptr);
  EXPECT_EQ(captured.out, kUnderflowMessage);
  EXPECT_EQ(captured.err, "");
  AnnihilateStack(stack);
}

TEST(Stack, MoveTopTakesTheEntryItselfOntoTheOtherStack) {
  BinaryTreeNode* const a = CreateBinaryTreeNode('a');
  BinaryTreeNode* const b = CreateBinaryTreeNode('b');
  Stack* const from = CreateNewStack();
  Stack* const to = CreateNewStack();
  ASSERT_TRUE(PushToStack(from, a, 0, 2, 4, 5));
  ASSERT_TRUE(PushToStack(from, b, 0, 0, 2, 2));
  // The nines mark the entry already on the target, so the check of moved->next can tell that the
  // moved entry landed above it.
  ASSERT_TRUE(PushToStack(to, a, 9, 9, 9, 9));
  // Keeps the entry's address to show that the entry is relinked, not copied into a new one.
  const StackNode* const moved = from->top;

  EXPECT_EQ(MoveTopOfStack(from, to), b);
  EXPECT_EQ(to->top, moved);
  EXPECT_EQ(moved->next->leftStart, 9);
  EXPECT_EQ(from->top->treeNode, a);
  EXPECT_EQ(from->top->next, nullptr);

  PopFromStack(from);
  const Captured captured = Capture([&] { EXPECT_EQ(MoveTopOfStack(from, to), nullptr); });
  EXPECT_EQ(captured.out, kUnderflowMessage);
  EXPECT_EQ(to->top, moved);
  AnnihilateStack(from);
  AnnihilateStack(to);
  UprootBinaryTree(a);
  UprootBinaryTree(b);
}

TEST(Stack, AnnihilateReleasesRemainingEntriesButNotTheTreeNodes) {
  BinaryTreeNode* const node = CreateBinaryTreeNode('n');
  Stack* const stack = CreateNewStack();
  // Both ranges are empty, each end being one below its start. The same node is pushed twice, so a
  // stack that released nodes would release this one twice.
  ASSERT_TRUE(PushToStack(stack, node, 0, -1, 1, 0));
  ASSERT_TRUE(PushToStack(stack, node, 0, -1, 1, 0));
  const Captured captured = Capture([&] { AnnihilateStack(stack); });
  EXPECT_EQ(captured.out, "");  // no underflow on the way down
  EXPECT_EQ(node->symbol, 'n');
  UprootBinaryTree(node);
}

TEST(AnnihilateStack, TakesNullAndTellsNothing) {
  const Captured captured = Capture([] { AnnihilateStack(nullptr); });
  EXPECT_EQ(captured.out, "");
  EXPECT_EQ(captured.err, "");
}

}  // namespace
