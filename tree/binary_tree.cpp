#include "tree/binary_tree.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr char kLevelPiece[] = "--|---";  // the indentation that each level of depth adds
constexpr std::size_t kPieceLength = sizeof kLevelPiece - 1;
constexpr std::size_t kPrecomputedLevels = 99;  // deeper than any tree of 99 nodes goes
constexpr std::size_t kLabelLength = sizeof "[ x ]" - 1;

// The indentation of kPrecomputedLevels levels; that of any shallower level is a prefix.
struct Indentation {
  char text[kPieceLength * kPrecomputedLevels];
};

constexpr Indentation MakeIndentation() {
  Indentation indentation{};
  for (std::size_t i = 0; i < sizeof indentation.text; ++i) {
    indentation.text[i] = kLevelPiece[i % kPieceLength];
  }
  return indentation;
}

constexpr Indentation kIndentation = MakeIndentation();

// Writes the line of a node labelled `symbol` at `level`: its line end, its indentation
// and its label, in one piece at any depth up to kPrecomputedLevels.
void WriteNodeLine(int level, char symbol) {
  std::size_t levels = level > 0 ? static_cast<std::size_t>(level) : 0;
  char line[1 + sizeof kIndentation.text + kLabelLength];
  std::size_t length = 0;
  line[length++] = '\n';
  if (levels > kPrecomputedLevels) {  // deeper than tree.txt can reach: the excess goes first
    std::fwrite(line, 1, length, stdout);
    length = 0;
    for (; levels > kPrecomputedLevels; levels -= kPrecomputedLevels) {
      std::fwrite(kIndentation.text, 1, sizeof kIndentation.text, stdout);
    }
  }
  std::memcpy(line + length, kIndentation.text, kPieceLength * levels);
  length += kPieceLength * levels;
  line[length++] = '[';
  line[length++] = ' ';
  line[length++] = symbol;
  line[length++] = ' ';
  line[length++] = ']';
  std::fwrite(line, 1, length, stdout);
}

}  // namespace

BinaryTree* CreateBinaryTree() { return new (std::nothrow) BinaryTree{nullptr}; }

BinaryTreeNode* CreateBinaryTreeNode(char symbol) {
  return new (std::nothrow) BinaryTreeNode{symbol, nullptr, nullptr};
}

void PrintBinaryTree(const BinaryTreeNode* subtree, int level) {
  if (subtree == nullptr) return;
  WriteNodeLine(level, subtree->symbol);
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
