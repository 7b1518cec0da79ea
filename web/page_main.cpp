// The browser page's entry: the console program's whole run, which also tells the page
// what the run read and every step of its reconstruction, so that the page can show the
// very run that the console makes, step by step.
//
// The page's onRead(preorder, inorder) receives the two traversal strings as the run holds
// them, as bytes. Its onStep(fields) receives each step as an Int32Array, in which a node is
// named by its id, the index in the preorder string of the step that placed it:
//
//   index, symbol, position, place, outcome, node, holder,
//   holderLeftStart, holderLeftEnd, holderRightStart, holderRightEnd,
//   closedCount, closed ids..., stackCount, (id, leftStart, leftEnd, rightStart, rightEnd)...
//
// place and outcome are RebuildPlace and RebuildOutcome as numbers; node is the id of the
// node that the step placed (its own index) or -1; holder is the id of the entry that holds
// the position, or -1, and its ranges are 0 where there is none. The stack is top first.

#include <emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frontend/driver.h"
#include "tree/binary_tree.h"
#include "tree/reconstruction.h"
#include "tree/stack.h"

namespace {

constexpr std::size_t kMostNodes = 99;   // the longest traversal that a line holds
constexpr std::size_t kStepFields = 13;  // a step's fields but its closed ids and entries
constexpr std::size_t kEntryFields = 5;  // the fields of one entry of the stack
constexpr std::int32_t kNoNode = -1;     // the id of no node
// A step closes at most every entry of the stack, which holds at most every node.
constexpr std::size_t kMostFields = kStepFields + kMostNodes + kEntryFields * kMostNodes;

// The page's callbacks, in JavaScript.
EM_JS(void, SendRead,
      (const char* preorder, int preorderLength, const char* inorder, int inorderLength), {
        Module.onRead(HEAPU8.slice(preorder, preorder + preorderLength),
                      HEAPU8.slice(inorder, inorder + inorderLength));
      });
EM_JS(void, SendStep, (const std::int32_t* fields, int count),
      { Module.onStep(HEAP32.slice(fields >> 2, (fields >> 2) + count)); });

// What the page's hooks keep through one run.
struct PageRun {
  std::array<const BinaryTreeNode*, kMostNodes> placed;  // each placed node, by its id
  std::size_t placedCount;                               // ids 0..placedCount-1 are known
};

// The id of `node`, or kNoNode for none or one that was not placed.
std::int32_t IdOf(const PageRun& run, const BinaryTreeNode* node) {
  for (std::size_t id = 0; id < run.placedCount; ++id) {
    if (run.placed[id] == node) return static_cast<std::int32_t>(id);
  }
  return kNoNode;
}

void SendReadStrings(void* /*context*/, const char* preorder, const char* inorder) {
  SendRead(preorder, static_cast<int>(std::strlen(preorder)), inorder,
           static_cast<int>(std::strlen(inorder)));
}

void SendOneStep(void* context, const RebuildStep* step) {
  PageRun& run = *static_cast<PageRun*>(context);
  const bool placed = step->outcome == RebuildOutcome::kPlaced;
  // A node joins the tree as the root, even where it is refused, or as a placed child;
  // its entry is then the top of the stack, but for a refused root, which has none.
  if ((placed || step->place == RebuildPlace::kRoot) && run.placedCount < kMostNodes) {
    run.placed[run.placedCount++] =
        step->stack->top != nullptr && placed ? step->stack->top->treeNode : nullptr;
  }
  std::array<std::int32_t, kMostFields> fields{};
  std::size_t count = 0;
  const auto add = [&](std::int32_t value) {
    if (count < fields.size()) fields[count++] = value;
  };
  const StackNode* const holder = step->holder;
  add(step->index);
  add(static_cast<unsigned char>(step->symbol));
  add(step->position);
  add(static_cast<std::int32_t>(step->place));
  add(static_cast<std::int32_t>(step->outcome));
  add(placed || step->place == RebuildPlace::kRoot ? step->index : kNoNode);
  add(holder == nullptr ? kNoNode : IdOf(run, holder->treeNode));
  add(holder == nullptr ? 0 : holder->leftStart);
  add(holder == nullptr ? 0 : holder->leftEnd);
  add(holder == nullptr ? 0 : holder->rightStart);
  add(holder == nullptr ? 0 : holder->rightEnd);
  std::int32_t closed = 0;
  for (const StackNode* entry = step->closed; entry != nullptr; entry = entry->next) ++closed;
  add(closed);
  for (const StackNode* entry = step->closed; entry != nullptr; entry = entry->next) {
    add(IdOf(run, entry->treeNode));
  }
  std::int32_t entries = 0;
  for (const StackNode* entry = step->stack->top; entry != nullptr; entry = entry->next) ++entries;
  add(entries);
  for (const StackNode* entry = step->stack->top; entry != nullptr; entry = entry->next) {
    add(IdOf(run, entry->treeNode));
    add(entry->leftStart);
    add(entry->leftEnd);
    add(entry->rightStart);
    add(entry->rightEnd);
  }
  SendStep(fields.data(), static_cast<int>(count));
}

}  // namespace

int main() {
  PageRun run{};
  const RunHooks hooks{&SendReadStrings, nullptr, &SendOneStep, &run};
  return RunSorvane(&hooks);
}
