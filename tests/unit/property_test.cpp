// Seeded random checks of the reconstruction against trees that it did not build.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "frontend/line_reader.h"
#include "tests/support/capture.h"
#include "tests/support/rebuild_twice.h"
#include "tests/support/temporary_file.h"
#include "tests/support/tree_text.h"
#include "tree/binary_tree.h"
#include "tree/reconstruction.h"

namespace {

constexpr std::uint32_t kSeed = 20261222;
constexpr int kMaxNodes = 99;      // the most that one read of a line can hold
constexpr int kMaxLineNodes = 98;  // the most that a line read whole, with its end, can hold
constexpr int kLineCapacity = 100;

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Every byte that can stand as a label on a line of tree.txt and survive the line reader
// as itself: not NUL, not a line end, not a capital letter (capitals fold to others).
std::vector<char> LabelAlphabet() {
  std::vector<char> labels;
  for (int code = 1; code < 256; ++code) {
    if (code == '\n' || ('A' <= code && code <= 'Z')) continue;
    labels.push_back(static_cast<char>(code));
  }
  return labels;
}

// A random shape of `count` nodes labelled in preorder from `labels`, starting at `next`.
BinaryTreeNode* RandomTree(int count, const std::vector<char>& labels, std::size_t& next,
                           std::mt19937& random) {
  if (count == 0) return nullptr;
  BinaryTreeNode* const node = CreateBinaryTreeNode(labels[next++]);
  const int leftCount = std::uniform_int_distribution<int>(0, count - 1)(random);
  node->leftChild = RandomTree(leftCount, labels, next, random);
  node->rightChild = RandomTree(count - 1 - leftCount, labels, next, random);
  return node;
}

std::string Draw(const BinaryTreeNode* root) {
  return Capture([&] { PrintBinaryTree(root, 0); }).out;
}

// Reads the two lines of a tree.txt holding `preorder` and `inorder` through the line
// reader, as the driver does.
std::vector<std::string> ReadBack(const std::string& preorder, const std::string& inorder) {
  std::FILE* const file = TemporaryFile();
  const std::string content = preorder + "\n" + inorder + "\n";
  std::fwrite(content.data(), 1, content.size(), file);
  std::rewind(file);
  std::vector<std::string> lines;
  char buffer[kLineCapacity];
  for (const char* line; (line = mfgets(buffer, kLineCapacity, file)) != nullptr;) {
    lines.emplace_back(line);
  }
  std::fclose(file);
  return lines;
}

// A step hook that listens leaves the same tree and the same error as none, and is told of
// one step a character handled: all of them, or those up to the refused one.
void ExpectListeningChangesNothing(const std::string& preorder, const std::string& inorder,
                                   int round) {
  Rebuilt untraced{};
  Rebuilt traced{};
  Capture([&] {
    untraced = RebuildPair(preorder, inorder, false);
    traced = RebuildPair(preorder, inorder, true);
  });
  EXPECT_TRUE(SameOutcome(untraced, traced)) << "round " << round;
  EXPECT_EQ(untraced.steps, 0) << "round " << round;
  if (traced.rebuilt) {
    EXPECT_EQ(traced.steps, static_cast<int>(preorder.size())) << "round " << round;
  } else {
    EXPECT_GE(traced.steps, 1) << "round " << round;
    EXPECT_LE(traced.steps, static_cast<int>(preorder.size())) << "round " << round;
  }
}

TEST(Property, EveryRandomTreeIsRebuiltFromItsOwnTraversals) {
  std::mt19937 random(kSeed);
  std::vector<char> labels = LabelAlphabet();
  for (int round = 0; round < 3000; ++round) {
    const int count = std::uniform_int_distribution<int>(0, kMaxNodes)(random);
    std::shuffle(labels.begin(), labels.end(), random);
    std::size_t next = 0;
    BinaryTreeNode* const original = RandomTree(count, labels, next, random);
    const std::string preorder = Preorder(original);
    const std::string inorder = Inorder(original);
    const bool trimmedAtAnEnd =
        count > 0 && (IsTrimmed(preorder.front()) || IsTrimmed(preorder.back()) ||
                      IsTrimmed(inorder.front()) || IsTrimmed(inorder.back()));
    if (count <= kMaxLineNodes && !trimmedAtAnEnd) {
      ASSERT_THAT(ReadBack(preorder, inorder), testing::ElementsAre(preorder, inorder));
    }

    BinaryTree* const tree = CreateBinaryTree();
    RebuildError error = RebuildError::kMismatch;
    const Captured captured = Capture([&] {
      EXPECT_EQ(PreInordertoBinTree(tree, preorder.c_str(), inorder.c_str(), &error), tree);
    });
    EXPECT_EQ(error, RebuildError::kNone) << "round " << round;
    EXPECT_EQ(captured.err, "") << "round " << round;
    EXPECT_EQ(Draw(tree->root), Draw(original)) << "round " << round;
    AnnihilateBinaryTree(tree);
    UprootBinaryTree(original);
    ExpectListeningChangesNothing(preorder, inorder, round);
  }
}

// Turns a consistent pair into one that is most likely not: one of several kinds of damage.
void Damage(std::string& preorder, std::string& inorder, std::mt19937& random) {
  const auto position = [&](const std::string& text) {
    return std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
  };
  switch (std::uniform_int_distribution<int>(0, 4)(random)) {
    case 0:
      std::swap(preorder[position(preorder)], preorder[position(preorder)]);
      break;
    case 1:
      std::swap(inorder[position(inorder)], inorder[position(inorder)]);
      break;
    case 2:
      std::shuffle(inorder.begin(), inorder.end(), random);
      break;
    case 3:  // a repeated label
      preorder[position(preorder)] = preorder[position(preorder)];
      break;
    default:  // unrelated strings over a few labels, so that labels repeat
      for (char& c : preorder) c = static_cast<char>('a' + position("abcd"));
      for (char& c : inorder) c = static_cast<char>('a' + position("abcd"));
      break;
  }
}

TEST(Property, AnInconsistentPairIsRefusedOrRebuiltToExactlyItsTraversals) {
  std::mt19937 random(kSeed + 1);
  std::vector<char> labels = LabelAlphabet();
  int refused = 0;
  for (int round = 0; round < 10000; ++round) {
    const int count = std::uniform_int_distribution<int>(1, kMaxNodes)(random);
    std::shuffle(labels.begin(), labels.end(), random);
    std::size_t next = 0;
    BinaryTreeNode* const original = RandomTree(count, labels, next, random);
    std::string preorder = Preorder(original);
    std::string inorder = Inorder(original);
    UprootBinaryTree(original);
    Damage(preorder, inorder, random);

    BinaryTree* const tree = CreateBinaryTree();
    BinaryTree* result = nullptr;
    Capture([&] { result = PreInordertoBinTree(tree, preorder.c_str(), inorder.c_str()); });
    const std::string rebuiltPreorder = Preorder(tree->root);
    if (result != nullptr) {
      EXPECT_EQ(rebuiltPreorder, preorder) << "round " << round;
      EXPECT_EQ(Inorder(tree->root), inorder) << "round " << round;
    } else {
      ++refused;
      // The tree holds the labels placed before the refusal, in their preorder.
      EXPECT_EQ(rebuiltPreorder, preorder.substr(0, rebuiltPreorder.size())) << "round " << round;
      EXPECT_LE(rebuiltPreorder.size(), preorder.size()) << "round " << round;
    }
    AnnihilateBinaryTree(tree);
    ExpectListeningChangesNothing(preorder, inorder, round);
  }
  // Most damage leaves no tree; a swap of two equal-shaped places may leave a valid pair.
  EXPECT_GT(refused, 7000);
}

}  // namespace
