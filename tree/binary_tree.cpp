#include "tree/binary_tree.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <new>

namespace {

constexpr char kLevelPiece[] = "--|---";  // the indentation that each level of depth adds
constexpr std::size_t kPieceLength = sizeof kLevelPiece - 1;
constexpr std::size_t kPrecomputedLevels = 99;  // deeper than any tree of 99 nodes goes

// A line end followed by the indentation of kPrecomputedLevels levels, so that the start of
// a line at any of those depths is a prefix of it.
struct LineStarts {
  char text[1 + kPieceLength * kPrecomputedLevels];
};

constexpr LineStarts MakeLineStarts() {
  LineStarts starts{};
  starts.text[0] = '\n';
  for (std::size_t i = 0; i < kPieceLength * kPrecomputedLevels; ++i) {
    starts.text[1 + i] = kLevelPiece[i % kPieceLength];
  }
  return starts;
}

constexpr LineStarts kLineStarts = MakeLineStarts();

// Writes the line end and the indentation that begin the line of a node at `level`, in
// one piece for any depth up to kPrecomputedLevels.
void WriteLineStart(int level) {
  std::size_t remaining = level > 0 ? static_cast<std::size_t>(level) : 0;
  std::size_t levels = std::min(remaining, kPrecomputedLevels);
  std::fwrite(kLineStarts.text, 1, 1 + kPieceLength * levels, stdout);
  for (remaining -= levels; remaining > 0; remaining -= levels) {
    levels = std::min(remaining, kPrecomputedLevels);
    std::fwrite(kLineStarts.text + 1, 1, kPieceLength * levels, stdout);
  }
}

}  // namespace

BinaryTree* CreateBinaryTree() { return new (std::nothrow) BinaryTree{nullptr}; }

BinaryTreeNode* CreateBinaryTreeNode(char symbol) {
  return new (std::nothrow) BinaryTreeNode{symbol, nullptr, nullptr};
}

void PrintBinaryTree(const BinaryTreeNode* subtree, int level) {
  if (subtree == nullptr) return;
  WriteLineStart(level);
  const char label[] = {'[', ' ', subtree->symbol, ' ', ']'};
  std::fwrite(label, 1, sizeof label, stdout);
  PrintBinaryTree(subtree->leftChild, level + 1);
  PrintBinaryTree(subtree->rightChild, level + 1);
}

void UprootBinaryTree(BinaryTreeNode* subtree) {
  if (subtree == nullptr) return;
  BinaryTreeNode* const left = subtree->leftChild;
  BinaryTreeNode* const right = subtree->rightChild;
  delete subtree;
  UprootBinaryTree(left);
  UprootBinaryTree(right);
}

void AnnihilateBinaryTree(BinaryTree* tree) {
  if (tree == nullptr) return;
  UprootBinaryTree(tree->root);
  delete tree;
}
