// Rebuilds a binary tree from its preorder and its inorder traversal in one pass over the
// preorder, with the range stack keeping the nodes whose subtrees are still open.
//
// A traversal string holds one character per node and no separators. A character's inorder
// position is the index of its first occurrence in the inorder string.

#ifndef SORVANE_TREE_RECONSTRUCTION_H_
#define SORVANE_TREE_RECONSTRUCTION_H_

#include <cstdint>

struct BinaryTree;
struct BinaryTreeNode;
struct Stack;
struct StackNode;

// Why a reconstruction stopped.
enum class RebuildError {
  kNone = 0,         // every character was placed
  kMismatch = 1,     // the two strings are not the traversals of one tree
  kOutOfMemory = 2,  // a node or a stack entry could not be allocated
};

// What became of one character of the preorder string.
enum class RebuildOutcome {
  kPlaced = 0,      // it was linked into the tree
  kNotFound = 1,    // it does not occur in the inorder string
  kOutOfOrder = 2,  // it falls into the left range of a node that has a right child already
  kRepeated = 3,    // it lands on the position of the open node that holds it: it repeats its
                    // label
};

// Where a character went, or would have gone, beside the entry that holds its position.
enum class RebuildPlace {
  kNone = 0,         // nowhere: it does not occur in the inorder string and is not the first
  kRoot = 1,         // the root of the tree, which the first character becomes in any case
  kLeftChild = 2,    // the left child of the holder's node, placed or, out of order, refused
  kRightChild = 3,   // the right child of the holder's node
  kOwnPosition = 4,  // the position of the holder's node itself, where a repeated label lands
};

// One step of a reconstruction: one character of the preorder string, handled.
struct RebuildStep {
  std::int32_t index;             // the character's index in the preorder string, from 0
  char symbol;                    // the character
  std::int32_t position;          // its inorder position; -1 where it does not occur there
  const StackNode* closed;        // the entries popped for it, the last popped first; null for none
  const StackNode* holder;        // the open entry whose full range holds the position, at which
                                  // the search stopped; null for the first character and for one
                                  // that does not occur in the inorder string
  RebuildPlace place;             // where it went, or would have gone
  RebuildOutcome outcome;         // whether it was placed, or why not; a refusal is the last step
  const BinaryTreeNode* node;     // the character's node: placed, or refused; a refused root
                                  // stays in the tree, any other refused node is released
                                  // after the call
  const BinaryTreeNode* blocker;  // for kOutOfOrder, the holder's right child, which came
                                  // first; null for every other outcome
  std::int32_t blockerPosition;   // the blocker's inorder position; -1 with no blocker
  const Stack* stack;             // the range stack after the step, top first
};

// What a caller of PreInordertoBinTree is told of the reconstruction as it goes. A null
// hook is not called.
struct RebuildHooks {
  // Called once for each character handled, in preorder, after its step, the refused one
  // included; not for one whose node or stack entry could not be allocated. Everything
  // that `step` points to stays the reconstruction's and lives only for the call.
  void (*onStep)(void* context, const RebuildStep* step);
  void* context;  // handed to every hook as it is; the reconstruction never reads it
};

// Rebuilds into the empty `tree` the tree whose preorder is `preorder` and whose inorder is
// `inorder`, two strings of the same length (under 2^31 characters), telling `hooks` (null
// for none) of every step, and returns `tree`. Returns null when the strings are not the
// traversals of one tree, with a message on standard error where the fault is a character
// that is missing from `inorder` or out of order in `preorder`, or when memory runs out. In
// every case `tree` keeps the nodes placed so far and the caller still owns it, and `hooks`
// stays the caller's. When `error` is not null, it receives the reason for the outcome.
BinaryTree* PreInordertoBinTree(BinaryTree* tree, const char* preorder, const char* inorder,
                                RebuildError* error = nullptr, const RebuildHooks* hooks = nullptr);

#endif  // SORVANE_TREE_RECONSTRUCTION_H_
