// Fuzzes the reconstruction with two arbitrary strings of the same length: a tree reported
// as rebuilt must have exactly those strings as its traversals, a refused pair must leave
// the labels placed so far, in their preorder, a step hook that listens must change
// nothing, and every node must be released
// (the leak checker runs after each input).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/support/rebuild_twice.h"
#include "tests/support/tree_text.h"
#include "tree/binary_tree.h"
#include "tree/reconstruction.h"

namespace {

// The bytes before the first NUL, as a traversal string holds them.
std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input is the preorder, a line end, and the inorder, cut to the same length.
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\n');
  if (split == std::string::npos) return 0;
  std::string preorder = UpToNul(input.substr(0, split));
  std::string inorder = UpToNul(input.substr(split + 1));
  const std::size_t length = preorder.size() < inorder.size() ? preorder.size() : inorder.size();
  preorder.resize(length);
  inorder.resize(length);

  BinaryTree* const tree = CreateBinaryTree();
  RebuildError error = RebuildError::kOutOfMemory;
  const BinaryTree* const result =
      PreInordertoBinTree(tree, preorder.c_str(), inorder.c_str(), &error);
  const std::string rebuilt = Preorder(tree->root);
  if (result != nullptr) {
    if (error != RebuildError::kNone || rebuilt != preorder || Inorder(tree->root) != inorder) {
      std::abort();
    }
  } else if (error != RebuildError::kMismatch ||
             preorder.compare(0, rebuilt.size(), rebuilt) != 0) {
    std::abort();
  }
  AnnihilateBinaryTree(tree);

  if (!SameOutcome(RebuildPair(preorder, inorder, false), RebuildPair(preorder, inorder, true))) {
    std::abort();
  }
  return 0;
}
