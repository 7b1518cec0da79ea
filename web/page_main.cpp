// The browser page's entry: the console program's whole run, which also hands the page the
// tree that it rebuilt, so that the page can picture the very tree that the run drew.
//
// Each node reaches the page's onNode(symbol, path), in preorder, its path spelling the way
// from the root in L and R; after a failed rebuild, onFailure(symbol) names the character
// of the preorder string that could not be placed. Nodes are placed in preorder, so that
// character is the one that follows the placed ones.

#include <emscripten.h>

#include <array>
#include <cstddef>
#include <cstring>

#include "frontend/driver.h"
#include "tree/binary_tree.h"

namespace {

// The longest path that a tree of one line's characters can have.
constexpr std::size_t kLongestPath = 100;

// The page's callbacks, in JavaScript.
EM_JS(void, SendNode, (int symbol, const char* path, int length),
      { Module.onNode(symbol & 255, UTF8ToString(path, length)); });
EM_JS(void, SendFailure, (int symbol), { Module.onFailure(symbol & 255); });

// Sends `node` and its subtrees in preorder, `path` holding the first `depth` steps to it,
// and returns the number of nodes sent.
std::size_t SendSubtree(const BinaryTreeNode* node, std::array<char, kLongestPath>& path,
                        std::size_t depth) {
  if (node == nullptr || depth >= path.size()) return 0;
  SendNode(node->symbol, path.data(), static_cast<int>(depth));
  path[depth] = 'L';
  std::size_t sent = 1 + SendSubtree(node->leftChild, path, depth + 1);
  path[depth] = 'R';
  sent += SendSubtree(node->rightChild, path, depth + 1);
  return sent;
}

void SendTree(void* /*context*/, const BinaryTree* tree, const char* preorder, bool rebuilt) {
  std::array<char, kLongestPath> path{};
  const std::size_t placed = SendSubtree(tree->root, path, 0);
  if (!rebuilt && placed < std::strlen(preorder)) SendFailure(preorder[placed]);
}

}  // namespace

int main() {
  const RunHooks hooks{nullptr, &SendTree, nullptr, nullptr};
  return RunSorvane(&hooks);
}
