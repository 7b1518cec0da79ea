// The range stack: a linked stack of the tree nodes whose subtrees are still open while a
// tree is rebuilt from its traversals, each with the inorder positions that its left and
// its right subtree may still take.
//
// A range from `start` to `end` holds the positions start..end inclusive and is empty when
// `start` exceeds `end`. The stack owns its entries, never the tree nodes they point to.

#ifndef SORVANE_TREE_STACK_H_
#define SORVANE_TREE_STACK_H_

#include <cstdint>

struct BinaryTreeNode;

struct StackNode {
  BinaryTreeNode* treeNode;  // the open tree node this entry stands for; not owned
  std::int32_t leftStart;    // first inorder position that the left subtree may take
  std::int32_t leftEnd;      // last inorder position of the left range, inclusive
  std::int32_t rightStart;   // first inorder position that the right subtree may take
  std::int32_t rightEnd;     // last inorder position of the right range, inclusive
  StackNode* next;           // the entry below; null at the bottom
};

// The inorder position of the node of `entry`, which lies between the entry's two ranges,
// at leftEnd + 1, which equals rightStart - 1, in every entry that the reconstruction
// pushes. Reads `entry`, which stays the caller's.
constexpr std::int32_t StackNodePosition(const StackNode* entry) { return entry->leftEnd + 1; }

struct Stack {
  StackNode* top;  // the top entry; null while the stack is empty
};

// Returns a new, empty stack, or null when memory runs out.
// Caller should release the result with AnnihilateStack when it is no longer needed.
Stack* CreateNewStack();

// Puts an entry holding these five values on top of `stack` and returns true.
// Returns false when memory runs out; `stack` is then left unchanged.
bool PushToStack(Stack* stack, BinaryTreeNode* treeNode, std::int32_t leftStart,
                 std::int32_t leftEnd, std::int32_t rightStart, std::int32_t rightEnd);

// Takes the top entry off `stack`, releases it and returns its tree node, which stays.
// On an empty stack, reports the underflow with StackUnderflow and returns null.
BinaryTreeNode* PopFromStack(Stack* stack);

// Moves the top entry of `from` onto `to`, without allocating, and returns its tree node;
// the entry becomes `to`'s. On an empty `from`, reports the underflow with StackUnderflow
// and returns null, leaving both stacks unchanged.
BinaryTreeNode* MoveTopOfStack(Stack* from, Stack* to);

// Writes the stack-underflow message to standard output.
void StackUnderflow();

// Releases every entry of `stack` and then `stack` itself; the tree nodes are untouched.
// A null `stack` does nothing.
void AnnihilateStack(Stack* stack);

#endif  // SORVANE_TREE_STACK_H_
