// A binary tree of single-character nodes, held behind a one-field handle.
//
// The handle owns every node reachable from its root. The tree is built by
// linking nodes from CreateBinaryTreeNode into it, drawn as an indented
// listing with PrintBinaryTree and released with AnnihilateBinaryTree.

#ifndef SORVANE_TREE_BINARY_TREE_H_
#define SORVANE_TREE_BINARY_TREE_H_

struct BinaryTreeNode {
  char symbol;                 // the node's label, one 8-bit character (any byte but NUL)
  BinaryTreeNode* leftChild;   // root of the left subtree; null when there is none
  BinaryTreeNode* rightChild;  // root of the right subtree; null when there is none
};

struct BinaryTree {
  BinaryTreeNode* root;  // the root node; null while the tree is empty
};

// Returns a new, empty tree, or null when memory runs out.
// Caller should release the result with AnnihilateBinaryTree when it is no longer needed.
BinaryTree* CreateBinaryTree();

// Returns a new node labelled `symbol` with no children, or null when memory runs out.
// Caller should link the result into a tree or release it with UprootBinaryTree.
BinaryTreeNode* CreateBinaryTreeNode(char symbol);

// Draws the subtree rooted at `subtree` on standard output, one node a line, in preorder;
// `subtree` itself is drawn at depth `level` (0 for the root of the whole tree). Every
// line is begun, not ended, by its line end. A null `subtree` draws nothing.
void PrintBinaryTree(const BinaryTreeNode* subtree, int level);

// Releases every node of the subtree rooted at `subtree`; a null `subtree` does nothing.
void UprootBinaryTree(BinaryTreeNode* subtree);

// Releases every node of `tree` and then `tree` itself; a null `tree` does nothing.
void AnnihilateBinaryTree(BinaryTree* tree);

#endif  // SORVANE_TREE_BINARY_TREE_H_
