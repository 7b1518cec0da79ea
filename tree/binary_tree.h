// A binary tree of single-character nodes, held behind a one-field handle.
//
// The handle owns every node reachable from its root. The tree is built by
// linking nodes from CreateBinaryTreeNode into it, drawn as an indented
// listing with PrintBinaryTree, read back in any of four orders with
// WriteTraversal and released with AnnihilateBinaryTree.

#ifndef SORVANE_TREE_BINARY_TREE_H_
#define SORVANE_TREE_BINARY_TREE_H_

struct BinaryTreeNode {
  char symbol;                 // the node's label, one 8-bit character (any byte but NUL)
  BinaryTreeNode* leftChild;   // root of the left subtree; null when there is none
  BinaryTreeNode* rightChild;  // root of the right subtree; null when there is none
};

// The orders in which WriteTraversal visits a tree's nodes.
enum class TraversalOrder : int {
  kPreorder = 0,    // a node, then its left subtree, then its right subtree
  kInorder = 1,     // the left subtree, then the node, then the right subtree
  kPostorder = 2,   // the left subtree, then the right subtree, then the node
  kLevelOrder = 3,  // the root, then each level below it, each from left to right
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

// Writes the labels of the subtree rooted at `subtree` in `order` into `text`, which holds
// `capacity` bytes, ended by a NUL, and returns how many labels it wrote: 0 for a null
// `subtree`. When they and their NUL do not fit, returns -1 and leaves `text` an empty
// string (nothing at all where `capacity` is 0). The caller keeps both `subtree` and `text`.
int WriteTraversal(const BinaryTreeNode* subtree, TraversalOrder order, char* text, int capacity);

// Releases every node of the subtree rooted at `subtree`; a null `subtree` does nothing.
void UprootBinaryTree(BinaryTreeNode* subtree);

// Releases every node of `tree` and then `tree` itself; a null `tree` does nothing.
void AnnihilateBinaryTree(BinaryTree* tree);

#endif  // SORVANE_TREE_BINARY_TREE_H_
