#include "tree/reconstruction.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tree/binary_tree.h"
#include "tree/stack.h"

namespace {

struct StackAnnihilator {
  void operator()(Stack* stack) const { AnnihilateStack(stack); }
};
struct NodeUprooter {
  void operator()(BinaryTreeNode* node) const { UprootBinaryTree(node); }
};
using StackHandle = std::unique_ptr<Stack, StackAnnihilator>;
using NodeHandle = std::unique_ptr<BinaryTreeNode, NodeUprooter>;

constexpr char kNotFound[] = "not found in Inorder String.";
constexpr char kOutOfOrder[] = "is out of order in the Preorder String.";

// Writes to standard error that `symbol` is `fault`, one of the texts above. Standard
// output is flushed first, and standard error after, so that a console shows the message
// whole between the output it follows and the output that follows it; Windows' C runtime
// holds back the end of a message that does not end its line. The message is written in
// pieces, not formatted: printf's machinery would be most of the program's code.
void ReportMismatch(char symbol, const char* fault) {
  std::fflush(stdout);
  std::fputs("\nInvalid Input\nPreorder and Inorder Mismatch. '", stderr);
  std::fputc(symbol, stderr);
  std::fputs("' ", stderr);
  std::fputs(fault, stderr);
  std::fflush(stderr);
}

// Returns the index of the first `symbol` among the first `length` characters of
// `inorder`, or -1 when there is none.
std::int32_t InorderPosition(const char* inorder, std::size_t length, char symbol) {
  const void* const found = std::memchr(inorder, symbol, length);
  if (found == nullptr) return -1;
  return static_cast<std::int32_t>(static_cast<const char*>(found) - inorder);
}

// Tells a reconstruction's hooks of each step, where kTraced says that a step hook listens;
// without one, every call compiles to nothing but the pop, so that an untraced
// reconstruction pays nothing for the hooks. While a hook listens, the entries that a step
// closes are kept, on a stack of their own, until it has seen them.
template <bool kTraced>
class StepReporter {
 public:
  explicit StepReporter(const RebuildHooks* hooks) : hooks_(hooks) {}

  // Readies the reporter and returns true, or returns false when memory runs out.
  bool Start() {
    if constexpr (kTraced) closed_.reset(CreateNewStack());
    return !kTraced || closed_ != nullptr;
  }

  // Pops the top entry of `open`, which must have one: released at once, or kept for the
  // report of the step while a hook listens.
  void Close(Stack* open) {
    if constexpr (kTraced) {
      MoveTopOfStack(open, closed_.get());
    } else {
      PopFromStack(open);
    }
  }

  // Tells the hook of `step`, after which `open` is the range stack, and releases the
  // entries that the step closed.
  void Report(RebuildStep& step, const Stack* open) {
    if constexpr (kTraced) {
      step.closed = closed_->top;
      step.stack = open;
      hooks_->onStep(hooks_->context, &step);
      while (closed_->top != nullptr) PopFromStack(closed_.get());
    }
  }

 private:
  const RebuildHooks* hooks_;  // the hooks to tell, whose onStep is set where kTraced
  StackHandle closed_;         // the entries closed by the step at hand; null untraced
};

template <bool kTraced>
RebuildError Rebuild(BinaryTree* tree, const char* preorder, const char* inorder,
                     const RebuildHooks* hooks) {
  const auto length = static_cast<std::int32_t>(std::strlen(preorder));
  if (length == 0) return RebuildError::kNone;
  // Positions are looked up among the first `length` characters only, so that every one
  // of them lies in the root's range even where a caller passes a longer inorder.
  const std::size_t searched = std::min(std::strlen(inorder), static_cast<std::size_t>(length));

  const StackHandle open(CreateNewStack());
  if (open == nullptr) return RebuildError::kOutOfMemory;
  StepReporter<kTraced> reporter(hooks);
  if (!reporter.Start()) return RebuildError::kOutOfMemory;

  for (std::int32_t i = 0; i < length; ++i) {
    const char symbol = preorder[i];
    NodeHandle node(CreateBinaryTreeNode(symbol));
    if (node == nullptr) return RebuildError::kOutOfMemory;
    const std::int32_t position = InorderPosition(inorder, searched, symbol);
    // What the hook is told of this character: no place and placed, until the steps below
    // say where it went or why it was refused.
    RebuildStep step{};
    step.index = i;
    step.symbol = symbol;
    step.position = position;
    step.place = RebuildPlace::kNone;
    step.outcome = RebuildOutcome::kPlaced;
    step.node = node.get();
    step.blockerPosition = -1;

    // The first node becomes the root before its position is examined, so a refused root
    // stays in the tree; a later refused node is released with its handle.
    if (i == 0) {
      tree->root = node.release();
      step.place = RebuildPlace::kRoot;
    }
    if (position < 0) {
      ReportMismatch(symbol, kNotFound);
      step.outcome = RebuildOutcome::kNotFound;
      reporter.Report(step, open.get());
      return RebuildError::kMismatch;
    }
    if (i == 0) {
      if (!PushToStack(open.get(), tree->root, 0, position - 1, position + 1, length - 1)) {
        return RebuildError::kOutOfMemory;
      }
      reporter.Report(step, open.get());
      continue;
    }

    // Close the subtrees that cannot hold this position. Every position lies below
    // `length`, so the root's entry, which spans 0..length-1, always stays.
    StackNode* entry = open->top;
    while (position < entry->leftStart || position > entry->rightEnd) {
      reporter.Close(open.get());
      entry = open->top;
    }
    step.holder = entry;

    // The position now lies in the entry's full range: in its left range, in its right
    // range, or between the two, where the entry's own node stands.
    BinaryTreeNode* const parent = entry->treeNode;
    BinaryTreeNode** slot = nullptr;
    std::int32_t rangeStart = 0;
    std::int32_t rangeEnd = 0;
    if (position <= entry->leftEnd) {
      step.place = RebuildPlace::kLeftChild;
      // In preorder a left child never follows a right child. That is the only order
      // check needed: a child's entry spans its parent's whole range on that side, so the
      // parent's entry is on top again only after a position outside that range has
      // popped the child's. Past a left child, that position gave the parent its right
      // child; past a right child, it lies left of that child's range and ends here or at
      // the parent's own position. So neither slot is ever filled twice.
      if (parent->rightChild != nullptr) {
        ReportMismatch(symbol, kOutOfOrder);
        step.outcome = RebuildOutcome::kOutOfOrder;
        step.blocker = parent->rightChild;
        step.blockerPosition = InorderPosition(inorder, searched, parent->rightChild->symbol);
        reporter.Report(step, open.get());
        return RebuildError::kMismatch;
      }
      assert(parent->leftChild == nullptr);
      slot = &parent->leftChild;
      rangeStart = entry->leftStart;
      rangeEnd = entry->leftEnd;
    } else if (position >= entry->rightStart) {
      step.place = RebuildPlace::kRightChild;
      assert(parent->rightChild == nullptr);
      slot = &parent->rightChild;
      rangeStart = entry->rightStart;
      rangeEnd = entry->rightEnd;
    } else {
      // The parent's own position: the label repeats the parent's.
      step.place = RebuildPlace::kOwnPosition;
      step.outcome = RebuildOutcome::kRepeated;
      reporter.Report(step, open.get());
      return RebuildError::kMismatch;
    }

    if (!PushToStack(open.get(), node.get(), rangeStart, position - 1, position + 1, rangeEnd)) {
      return RebuildError::kOutOfMemory;
    }
    *slot = node.release();
    reporter.Report(step, open.get());
  }
  return RebuildError::kNone;
}

}  // namespace

BinaryTree* PreInordertoBinTree(BinaryTree* tree, const char* preorder, const char* inorder,
                                RebuildError* error, const RebuildHooks* hooks) {
  const bool traced = hooks != nullptr && hooks->onStep != nullptr;
  const RebuildError outcome = traced ? Rebuild<true>(tree, preorder, inorder, hooks)
                                      : Rebuild<false>(tree, preorder, inorder, hooks);
  if (error != nullptr) *error = outcome;
  return outcome == RebuildError::kNone ? tree : nullptr;
}
