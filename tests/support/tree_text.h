// Writes trees as short strings, so that tests can state and compare them.

#ifndef SORVANE_TESTS_SUPPORT_TREE_TEXT_H_
#define SORVANE_TESTS_SUPPORT_TREE_TEXT_H_

#include <string>

struct BinaryTreeNode;

// The shape of a subtree: a leaf is its label, any other node is written label(left,right)
// with an empty side for a missing child, so "a(,b)" is a with the right child b. An empty
// subtree is the empty string.
std::string Shape(const BinaryTreeNode* subtree);

// Builds the subtree that `shape` writes, in the notation of Shape, from nodes of
// CreateBinaryTreeNode. Caller should release the result with UprootBinaryTree.
BinaryTreeNode* BuildShape(const std::string& shape);

// The labels of a subtree in preorder and in inorder.
std::string Preorder(const BinaryTreeNode* subtree);
std::string Inorder(const BinaryTreeNode* subtree);

// The number of nodes of a subtree.
int CountNodes(const BinaryTreeNode* subtree);

#endif  // SORVANE_TESTS_SUPPORT_TREE_TEXT_H_
