// What the page knows of the program, written once: the layout of the step record that
// the page's entry sends for every step of a reconstruction, the names that the page gives
// a step's places and outcomes, the orders of a tree that it writes for a shape, the exit
// statuses with what each means, and the limits of a line of tree.txt. The page's entry writes its
// records by this layout, and the build writes all of it as a module of the page's scripts
// (facts_main.cpp).

#ifndef SORVANE_WEB_PAGE_FACTS_H_
#define SORVANE_WEB_PAGE_FACTS_H_

#include <array>
#include <cstddef>

#include "frontend/driver.h"
#include "tree/binary_tree.h"
#include "tree/reconstruction.h"

// The fixed fields of a step record, in their order. A node is named by its id, the index
// in the preorder string of the step that placed it, and by kNoNode where there is none.
enum StepField : int {
  kStepIndex,       // the character's index in the preorder string
  kStepByte,        // the character, as a byte from 0 to 255
  kStepPosition,    // its inorder position, or -1
  kStepPlace,       // where it went, as a RebuildPlace
  kStepOutcome,     // whether it was placed, or why not, as a RebuildOutcome
  kStepNode,        // its node's id where the node is in the tree, or kNoNode
  kStepHolder,      // the id of the holding entry's node, or kNoNode
  kStepBlocker,     // the id of the right child that refuses it out of order, or kNoNode
  kStepLeftStart,   // the holding entry's ranges; 0 where there is no holder
  kStepLeftEnd,     //
  kStepRightStart,  //
  kStepRightEnd,    //
  kStepFieldCount,
};
constexpr std::array<const char*, kStepFieldCount> kStepFieldNames = {
    "index",  "byte",    "position",  "place",   "outcome",    "node",
    "holder", "blocker", "leftStart", "leftEnd", "rightStart", "rightEnd"};

// After the fixed fields, a record holds two lists, each as its length and then its
// entries' fields: the entries that the step closed, the last closed first, and the range
// stack after the step, top first.
enum EntryField : int {
  kEntryId,          // the id of the entry's node
  kEntryLeftStart,   // the entry's ranges
  kEntryLeftEnd,     //
  kEntryRightStart,  //
  kEntryRightEnd,    //
  kEntryFieldCount,
};
constexpr std::array<const char*, kEntryFieldCount> kEntryFieldNames = {
    "id", "leftStart", "leftEnd", "rightStart", "rightEnd"};
constexpr std::array<const char*, 2> kStepListNames = {"closed", "stack"};

constexpr int kNoNode = -1;      // the id of no node
constexpr int kNoPosition = -1;  // a step's position where the inorder does not hold it

// The page's calls (page_main.cpp). A shape that the page hands over is kShapeStride bytes
// a node: its parent's index + 1, 0 for the root, then its side, kSideLeft or kSideRight.
// The orders written for it take a slot of kOrderSlot bytes each, in the order of their
// values: the nodes' indices + 1, NUL-ended.
constexpr int kShapeStride = 2;
constexpr int kSideLeft = 0;
constexpr int kSideRight = 1;
constexpr int kCallDone = 0;      // what SorvaneOrders returns for a shape that is a tree
constexpr int kCallRefused = -1;  // and for one that is none, or where memory ran out
constexpr int kRebuildsOne = 1;   // what SorvaneRebuilds returns for a pair of one tree
constexpr int kRebuildsNone = 0;  // for a pair of no tree

// The most nodes that a traversal string holds: one read of a line, less its NUL.
constexpr std::size_t kMostNodes = kLineCapacity - 1;
constexpr std::size_t kOrderSlot = kMostNodes + 1;
// The most bytes of a pair's tree.txt that the page hands over to be judged: two lines of
// kMostNodes bytes, each with its line end.
constexpr std::size_t kPairFileCapacity = 2 * (kMostNodes + 1);

// The name that the page gives one value of an enumeration.
template <typename Enum>
struct Named {
  Enum value;        // the value
  const char* name;  // what the page calls it, in lower case with hyphens
};

constexpr std::array<Named<RebuildPlace>, 5> kPlaceNames = {{
    {RebuildPlace::kNone, "none"},
    {RebuildPlace::kRoot, "root"},
    {RebuildPlace::kLeftChild, "left"},
    {RebuildPlace::kRightChild, "right"},
    {RebuildPlace::kOwnPosition, "own"},
}};
constexpr std::array<Named<RebuildOutcome>, 4> kOutcomeNames = {{
    {RebuildOutcome::kPlaced, "placed"},
    {RebuildOutcome::kNotFound, "not-found"},
    {RebuildOutcome::kOutOfOrder, "out-of-order"},
    {RebuildOutcome::kRepeated, "repeated"},
}};

// Whether each name stands at the index of its value, as the page looks it up.
template <typename Enum, std::size_t Size>
constexpr bool ByValue(const std::array<Named<Enum>, Size>& names) {
  for (std::size_t i = 0; i < Size; ++i) {
    if (static_cast<std::size_t>(names[i].value) != i) return false;
  }
  return true;
}
// The orders of a tree that the page's entry writes for a shape (SorvaneOrders), each in a
// slot of kMostNodes + 1 bytes, in the order of their values.
constexpr std::array<Named<TraversalOrder>, 4> kOrderNames = {{
    {TraversalOrder::kPreorder, "preorder"},
    {TraversalOrder::kInorder, "inorder"},
    {TraversalOrder::kPostorder, "postorder"},
    {TraversalOrder::kLevelOrder, "levelOrder"},
}};

static_assert(ByValue(kPlaceNames), "the page looks a place's name up by its value");
static_assert(ByValue(kOutcomeNames), "the page looks an outcome's name up by its value");
static_assert(ByValue(kOrderNames), "the page finds an order at the slot of its value");

// An exit status as the page names and tells it.
struct StatusFact {
  int status;           // the exit status
  const char* outcome;  // what the page's #status calls it; "" where the steps tell it
  const char* meaning;  // what it means, as the end of a sentence
};
constexpr std::array<StatusFact, 6> kStatusFacts = {{
    {kExitSuccess, "", "the run reached its end, whether it rebuilt the whole tree or not"},
    {kExitCannotOpen, "cannot-open", "tree.txt could not be opened"},
    {kExitMissingData, "missing-line", "tree.txt has fewer than two lines"},
    {kExitLengthMismatch, "lengths-differ", "the two traversals differ in length"},
    {kExitOutOfMemory, "out-of-memory", "memory ran out"},
    {kExitWriteFailure, "write-failed", "the output could not be written"},
}};

#endif  // SORVANE_WEB_PAGE_FACTS_H_
