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

// Where WriteTraversal puts the labels it visits: `text` of `capacity` bytes, of which
// `length` are written, and whether a label found no room.
struct TraversalText {
  char* text;
  int capacity;  // the bytes of `text`, the NUL's among them
  int length;    // the labels written so far, at most capacity - 1
  bool full;     // a label came when only the NUL's byte was left
};

void Put(TraversalText& out, char symbol) {
  if (out.length + 1 >= out.capacity) {
    out.full = true;
    return;
  }
  out.text[out.length++] = symbol;
}

void WriteDepthFirst(const BinaryTreeNode* subtree, TraversalOrder order, TraversalText& out) {
  if (subtree == nullptr || out.full) return;
  if (order == TraversalOrder::kPreorder) Put(out, subtree->symbol);
  WriteDepthFirst(subtree->leftChild, order, out);
  if (order == TraversalOrder::kInorder) Put(out, subtree->symbol);
  WriteDepthFirst(subtree->rightChild, order, out);
  if (order == TraversalOrder::kPostorder) Put(out, subtree->symbol);
}

// Writes the nodes `depth` levels below `subtree`, from left to right, and returns whether
// it found any: a level by a walk from the root, so that no queue need be allocated.
bool WriteLevel(const BinaryTreeNode* subtree, int depth, TraversalText& out) {
  if (subtree == nullptr || out.full) return false;
  if (depth == 0) {
    Put(out, subtree->symbol);
    return true;
  }
  const bool left = WriteLevel(subtree->leftChild, depth - 1, out);
  const bool right = WriteLevel(subtree->rightChild, depth - 1, out);
  return left || right;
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

int WriteTraversal(const BinaryTreeNode* subtree, TraversalOrder order, char* text, int capacity) {
  if (capacity <= 0) return -1;
  TraversalText out{text, capacity, 0, false};
  if (order == TraversalOrder::kLevelOrder) {
    int depth = 0;
    while (WriteLevel(subtree, depth, out)) ++depth;
  } else {
    WriteDepthFirst(subtree, order, out);
  }
  text[out.full ? 0 : out.length] = '\0';
  return out.full ? -1 : out.length;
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
