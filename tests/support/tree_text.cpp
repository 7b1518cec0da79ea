/*
 * Converts between trees and their text by plain recursion, in which a null child contributes an
 * empty string or a count of zero.
 */
#include "tests/support/tree_text.h"

#include "tree/binary_tree.h"

std::string Shape(const BinaryTreeNode* subtree) {
  if (subtree == nullptr) return "";
  std::string text(1, subtree->symbol);
  if (subtree->leftChild == nullptr && subtree->rightChild == nullptr) return text;
  return text + "(" + Shape(subtree->leftChild) + "," + Shape(subtree->rightChild) + ")";
}

namespace {

// Parses one subtree from `at` and leaves `at` just past it; an empty side consumes nothing. In
// "a(,b)", the left side stops at the comma at 2, b is read at 3, and `at` ends at 5. A comma or
// closing parenthesis therefore cannot be a label.
BinaryTreeNode* ParseSubtree(const std::string& shape, std::size_t& at) {
  if (at >= shape.size() || shape[at] == ',' || shape[at] == ')') return nullptr;
  BinaryTreeNode* const node = CreateBinaryTreeNode(shape[at++]);
  if (at < shape.size() && shape[at] == '(') {
    node->leftChild = ParseSubtree(shape, ++at);
    node->rightChild = ParseSubtree(shape, ++at);  // skips the comma
    ++at;                                          // skips the closing parenthesis
  }
  return node;
}

}  // namespace

BinaryTreeNode* BuildShape(const std::string& shape) {
  std::size_t at = 0;
  return ParseSubtree(shape, at);
}

std::string Preorder(const BinaryTreeNode* subtree) {
  if (subtree == nullptr) return "";
  return subtree->symbol + Preorder(subtree->leftChild) + Preorder(subtree->rightChild);
}

std::string Inorder(const BinaryTreeNode* subtree) {
  if (subtree == nullptr) return "";
  return Inorder(subtree->leftChild) + subtree->symbol + Inorder(subtree->rightChild);
}

int CountNodes(const BinaryTreeNode* subtree) {
  if (subtree == nullptr) return 0;
  return 1 + CountNodes(subtree->leftChild) + CountNodes(subtree->rightChild);
}
