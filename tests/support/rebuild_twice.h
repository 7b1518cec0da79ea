// Rebuilds a pair of traversals with a step hook that listens and without one, so that
// tests can require that listening changes nothing.

#ifndef SORVANE_TESTS_SUPPORT_REBUILD_TWICE_H_
#define SORVANE_TESTS_SUPPORT_REBUILD_TWICE_H_

#include <string>

#include "tree/reconstruction.h"

// What one reconstruction left behind.
struct Rebuilt {
  bool rebuilt;        // whether it returned the tree
  RebuildError error;  // the reason that it gave
  std::string shape;   // the tree that it left, in the notation of Shape
  int steps;           // how many steps the hook was told of; 0 without a hook
};

// Rebuilds `preorder` and `inorder`, two strings of the same length, into a tree of its
// own, with a step hook that counts the steps where `traced` and none otherwise, and
// releases the tree. Messages go to standard error as the reconstruction writes them.
Rebuilt RebuildPair(const std::string& preorder, const std::string& inorder, bool traced);

// Whether the two reconstructions returned, gave and left the same, whatever their steps.
bool SameOutcome(const Rebuilt& a, const Rebuilt& b);

#endif  // SORVANE_TESTS_SUPPORT_REBUILD_TWICE_H_
