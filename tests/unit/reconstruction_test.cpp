/*
 * Feeds pairs of preorder and inorder strings to PreInordertoBinTree and checks the returned
 * pointer, the error code, the tree left in the caller's handle and the text on standard error. A
 * table of chosen pairs runs through one parameterized test. An exhaustive test then compares the
 * outcome for short permutations with a plain recursive check and reads each rebuilt tree back as
 * traversals.
 */
#include "tree/reconstruction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/capture.h"
#include "tests/support/tree_text.h"
#include "tree/binary_tree.h"

namespace {

std::string NotFound(char symbol) {
  return std::string("\nInvalid Input\nPreorder and Inorder Mismatch. '") + symbol +
         "' not found in Inorder String.";
}

std::string OutOfOrder(char symbol) {
  return std::string("\nInvalid Input\nPreorder and Inorder Mismatch. '") + symbol +
         "' is out of order in the Preorder String.";
}

struct RebuildCase {
  friend void PrintTo(const RebuildCase& c, std::ostream* out) { *out << c.name; }

  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  const char* preorder;
  const char* inorder;
  RebuildError error;   // the outcome; kNone for a rebuilt tree
  const char* shape;    // the tree afterwards, in the notation of Shape
  std::string message;  // what standard error receives
};

class Reconstruction : public testing::TestWithParam<RebuildCase> {};

TEST_P(Reconstruction, RebuildsOrKeepsWhatWasPlaced) {
  const RebuildCase& c = GetParam();
  BinaryTree* const tree = CreateBinaryTree();
  BinaryTree* result = nullptr;
  // Starts at a code that no case expects, so a call that never wrote its outcome could not pass.
  RebuildError error = RebuildError::kOutOfMemory;
  const Captured captured =
      Capture([&] { result = PreInordertoBinTree(tree, c.preorder, c.inorder, &error); });
  EXPECT_EQ(error, c.error);
  // Success returns the handle that was passed in. A mismatch returns null but leaves the nodes
  // placed so far in that handle, which the test must still release.
  EXPECT_EQ(result, c.error == RebuildError::kNone ? tree : nullptr);
  EXPECT_EQ(Shape(tree->root), c.shape);
  EXPECT_EQ(captured.err, c.message);
  EXPECT_EQ(captured.out, "");
  AnnihilateBinaryTree(tree);
}

constexpr RebuildError kRebuilt = RebuildError::kNone;
constexpr RebuildError kMismatch = RebuildError::kMismatch;

// In PositionsFitOrderDoesNot, a stands at inorder position 1 and b at 2, so b becomes the right
// child; c at 0 belongs to the left of a and comes too late, so a(,b) remains. A label that meets
// its own node's position, as the second a of "aba" with "baa", is a mismatch without a message.
// In InorderLongerThanPreorder, a counts as not found although it stands at index 2, past the
// preorder's length of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reconstruction,
    testing::Values(
        RebuildCase{"WorkedExample", "abdecf", "dbeafc", kRebuilt, "a(b(d,e),c(f,))", ""},
        RebuildCase{"EmptyStrings", "", "", kRebuilt, "", ""},
        RebuildCase{"OneNode", "q", "q", kRebuilt, "q", ""},
        RebuildCase{"LeftChild", "ab", "ba", kRebuilt, "a(b,)", ""},
        RebuildCase{"RightChild", "ab", "ab", kRebuilt, "a(,b)", ""},
        RebuildCase{"LeftChain", "abcd", "dcba", kRebuilt, "a(b(c(d,),),)", ""},
        RebuildCase{"ZigZag", "abcd", "bdca", kRebuilt, "a(b(,c(d,)),)", ""},
        RebuildCase{"AnyByteIsALabel", " \t\xE9", "\t \xE9", kRebuilt, " (\t,\xE9)", ""},
        RebuildCase{"FirstNotFound", "xab", "abc", kMismatch, "x", NotFound('x')},
        RebuildCase{"LaterNotFound", "abc", "abd", kMismatch, "a(,b)", NotFound('c')},
        RebuildCase{"HighByteNotFound", "a\xFF", "ab", kMismatch, "a", NotFound('\xFF')},
        RebuildCase{"OwnPositionRepeats", "aba", "baa", kMismatch, "a(b,)", ""},
        RebuildCase{"RepeatedRoot", "aa", "aa", kMismatch, "a", ""},
        RebuildCase{"OwnPositionRepeatsBelowTheRoot", "abb", "bab", kMismatch, "a(b,)", ""},
        RebuildCase{"PositionsFitOrderDoesNot", "abc", "cab", kMismatch, "a(,b)", OutOfOrder('c')},
        RebuildCase{"SecondLeftChild", "abcd", "bdac", kMismatch, "a(b,c)", OutOfOrder('d')},
        RebuildCase{"LeftAfterRight", "acb", "bac", kMismatch, "a(,c)", OutOfOrder('b')},
        RebuildCase{"RepeatOfClosedSubtree", "abcb", "bacb", kMismatch, "a(b,c)", OutOfOrder('b')},
        RebuildCase{"InorderLongerThanPreorder", "ab", "bxa", kMismatch, "a", NotFound('a')},
        RebuildCase{"InorderShorterThanPreorder", "abc", "ab", kMismatch, "a(,b)", NotFound('c')}),
    [](const testing::TestParamInfo<RebuildCase>& test) { return std::string(test.param.name); });

TEST(Reconstruction, NullErrorArgumentIsAllowed) {
  BinaryTree* const tree = CreateBinaryTree();
  EXPECT_EQ(PreInordertoBinTree(tree, "abdecf", "dbeafc"), tree);
  EXPECT_EQ(Preorder(tree->root), "abdecf");
  AnnihilateBinaryTree(tree);
}

// Whether some tree of distinct labels has these traversals, by the textbook recursion.
bool AreTraversalsOfOneTree(const std::string& preorder, const std::string& inorder) {
  // With equal lengths, root + 1 is at most preorder.size(), so no substr below starts past the
  // end and throws.
  if (preorder.size() != inorder.size()) return false;
  if (preorder.empty()) return true;
  // The root's index is also the size of its left subtree: for "abdecf" and "dbeafc" it is 3,
  // which gives "bde" with "dbe" and "cf" with "fc".
  const std::size_t root = inorder.find(preorder[0]);
  if (root == std::string::npos) return false;
  return AreTraversalsOfOneTree(preorder.substr(1, root), inorder.substr(0, root)) &&
         AreTraversalsOfOneTree(preorder.substr(root + 1), inorder.substr(root + 1));
}

// Every pair of orderings of up to six distinct labels: a pair is rebuilt exactly when it
// belongs to one tree, and then the tree's own traversals are the pair.
TEST(Reconstruction, RebuildsExactlyThePairsOfOneTreeForAllSmallPermutations) {
  std::vector<std::string> faults;
  int rebuilt = 0;
  Capture([&] {  // keeps the many mismatch messages off the console
    for (std::size_t length = 0; length <= 6; ++length) {
      const std::string labels = std::string("abcdef").substr(0, length);
      std::string preorder = labels;
      do {
        // Starts sorted, since next_permutation reaches all orderings only from the first one. For
        // length 0 the body still runs once, with two empty strings.
        std::string inorder = labels;
        do {
          BinaryTree* const tree = CreateBinaryTree();
          const bool ok = PreInordertoBinTree(tree, preorder.c_str(), inorder.c_str()) != nullptr;
          const std::string pair = preorder + " / " + inorder;
          if (ok != AreTraversalsOfOneTree(preorder, inorder)) faults.push_back("outcome " + pair);
          if (ok && (Preorder(tree->root) != preorder || Inorder(tree->root) != inorder)) {
            faults.push_back("tree " + pair);
          }
          // Counted apart from the faults: if the rebuild and the recursive check erred alike, no
          // fault would be listed, but the total could still miss 100452.
          rebuilt += ok ? 1 : 0;
          AnnihilateBinaryTree(tree);
        } while (std::next_permutation(inorder.begin(), inorder.end()));
      } while (std::next_permutation(preorder.begin(), preorder.end()));
    }
  });
  EXPECT_THAT(faults, testing::IsEmpty());
  // Each of the Catalan(n) shapes of n nodes, labelled in n! ways, is one valid pair.
  EXPECT_EQ(rebuilt, 1 + 1 + 2 * 2 + 5 * 6 + 14 * 24 + 42 * 120 + 132 * 720);
}

}  // namespace
