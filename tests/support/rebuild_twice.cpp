/*
 * Rebuilds one traversal pair in a throwaway tree and keeps the result as plain values, so two
 * runs can be compared after their trees are gone.
 */
#include "tests/support/rebuild_twice.h"

#include "tests/support/tree_text.h"
#include "tree/binary_tree.h"

namespace {

void CountStep(void* context, const RebuildStep* /*step*/) { ++*static_cast<int*>(context); }

}  // namespace

Rebuilt RebuildPair(const std::string& preorder, const std::string& inorder, bool traced) {
  Rebuilt result{false, RebuildError::kNone, "", 0};
  const RebuildHooks hooks{&CountStep, &result.steps};
  BinaryTree* const tree = CreateBinaryTree();
  result.rebuilt = PreInordertoBinTree(tree, preorder.c_str(), inorder.c_str(), &result.error,
                                       traced ? &hooks : nullptr) != nullptr;
  // Taken on refusal too, so that partly built trees are compared as well.
  result.shape = Shape(tree->root);
  AnnihilateBinaryTree(tree);
  return result;
}

bool SameOutcome(const Rebuilt& a, const Rebuilt& b) {
  return a.rebuilt == b.rebuilt && a.error == b.error && a.shape == b.shape;
}
