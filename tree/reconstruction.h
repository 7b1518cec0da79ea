// Rebuilds a binary tree from its preorder and its inorder traversal in one pass over the
// preorder, with the range stack keeping the nodes whose subtrees are still open.
//
// A traversal string holds one character per node and no separators. A character's inorder
// position is the index of its first occurrence in the inorder string.

#ifndef SORVANE_TREE_RECONSTRUCTION_H_
#define SORVANE_TREE_RECONSTRUCTION_H_

struct BinaryTree;

// Why a reconstruction stopped.
enum class RebuildError {
  kNone,         // every character was placed
  kMismatch,     // the two strings are not the traversals of one tree
  kOutOfMemory,  // a node or a stack entry could not be allocated
};

// Rebuilds into the empty `tree` the tree whose preorder is `preorder` and whose inorder is
// `inorder`, two strings of the same length (under 2^31 characters), and returns `tree`.
// Returns null when the strings are not the traversals of one tree, with a message on
// standard error where the fault is a character that is missing from `inorder` or out of
// order in `preorder`, or when memory runs out. In every case `tree` keeps the nodes placed
// so far and the caller still owns it. When `error` is not null, it receives the reason for
// the outcome.
BinaryTree* PreInordertoBinTree(BinaryTree* tree, const char* preorder, const char* inorder,
                                RebuildError* error = nullptr);

#endif  // SORVANE_TREE_RECONSTRUCTION_H_
