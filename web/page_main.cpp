// The browser page's entry: the console program's whole run, which also tells the page
// what the run read and every step of its reconstruction, so that the page can show the
// very run that the console makes, step by step.
//
// The page's onRead(preorder, inorder) receives the two traversal strings as the run holds
// them, as bytes. Its onStep(fields) receives each step as an Int32Array, laid out as
// page_facts.h says: a node is named by its id, the index in the preorder string of the
// step that placed it.

#include <emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frontend/driver.h"
#include "tree/binary_tree.h"
#include "tree/reconstruction.h"
#include "tree/stack.h"
#include "web/page_facts.h"

namespace {

// A step closes at most every entry of the stack, which holds at most every node.
constexpr std::size_t kMostFields =
    kStepFieldCount + kStepListNames.size() + 2 * kEntryFieldCount * kMostNodes;

// The page's callbacks, in JavaScript.
EM_JS(void, SendRead,
      (const char* preorder, int preorderLength, const char* inorder, int inorderLength), {
        Module.onRead(HEAPU8.slice(preorder, preorder + preorderLength),
                      HEAPU8.slice(inorder, inorder + inorderLength));
      });
EM_JS(void, SendStep, (const std::int32_t* fields, int count),
      { Module.onStep(HEAP32.slice(fields >> 2, (fields >> 2) + count)); });

// What the page's hooks keep through one run. Placed nodes have inorder positions of their
// own, so a node's id is found by its position: an entry's node stands at leftEnd + 1.
struct PageRun {
  const char* inorder;                        // the run's inorder string, once read
  std::array<std::int32_t, kMostNodes> idAt;  // the id of the node placed at each position
};

// The id of the node of `entry`, or kNoNode for no entry.
std::int32_t IdOf(const PageRun& run, const StackNode* entry) {
  return entry == nullptr ? kNoNode : run.idAt[static_cast<std::size_t>(entry->leftEnd + 1)];
}

// The id of the placed `node`, found by its label's inorder position, or kNoNode for none.
std::int32_t IdOf(const PageRun& run, const BinaryTreeNode* node) {
  if (node == nullptr) return kNoNode;
  const void* const found = std::strchr(run.inorder, node->symbol);
  return run.idAt[static_cast<std::size_t>(static_cast<const char*>(found) - run.inorder)];
}

// The fields of one step record, filled in order.
class Record {
 public:
  void Add(std::int32_t value) {
    if (count_ < fields_.size()) fields_[count_++] = value;
  }
  // Adds the length of the list that starts at `entry`, then each entry's fields.
  void AddList(const PageRun& run, const StackNode* entry) {
    std::int32_t length = 0;
    for (const StackNode* each = entry; each != nullptr; each = each->next) ++length;
    Add(length);
    for (; entry != nullptr; entry = entry->next) {
      Add(IdOf(run, entry));
      Add(entry->leftStart);
      Add(entry->leftEnd);
      Add(entry->rightStart);
      Add(entry->rightEnd);
    }
  }
  void Send() const { SendStep(fields_.data(), static_cast<int>(count_)); }

 private:
  std::array<std::int32_t, kMostFields> fields_{};
  std::size_t count_ = 0;
};

void SendReadStrings(void* context, const char* preorder, const char* inorder) {
  static_cast<PageRun*>(context)->inorder = inorder;
  SendRead(preorder, static_cast<int>(std::strlen(preorder)), inorder,
           static_cast<int>(std::strlen(inorder)));
}

void SendOneStep(void* context, const RebuildStep* step) {
  PageRun& run = *static_cast<PageRun*>(context);
  const bool placed = step->outcome == RebuildOutcome::kPlaced;
  // A node joins the tree when placed, and as the root even where it is refused.
  const bool inTree = placed || step->place == RebuildPlace::kRoot;
  if (placed) run.idAt[static_cast<std::size_t>(step->position)] = step->index;
  const StackNode* const holder = step->holder;
  std::array<std::int32_t, kStepFieldCount> fixed{};
  fixed[kStepIndex] = step->index;
  fixed[kStepByte] = static_cast<unsigned char>(step->symbol);
  fixed[kStepPosition] = step->position;
  fixed[kStepPlace] = static_cast<std::int32_t>(step->place);
  fixed[kStepOutcome] = static_cast<std::int32_t>(step->outcome);
  fixed[kStepNode] = inTree ? step->index : kNoNode;
  fixed[kStepHolder] = IdOf(run, holder);
  fixed[kStepBlocker] = IdOf(run, step->blocker);
  fixed[kStepLeftStart] = holder == nullptr ? 0 : holder->leftStart;
  fixed[kStepLeftEnd] = holder == nullptr ? 0 : holder->leftEnd;
  fixed[kStepRightStart] = holder == nullptr ? 0 : holder->rightStart;
  fixed[kStepRightEnd] = holder == nullptr ? 0 : holder->rightEnd;
  Record record;
  for (const std::int32_t value : fixed) record.Add(value);
  record.AddList(run, step->closed);
  record.AddList(run, step->stack->top);
  record.Send();
}

}  // namespace

int main() {
  PageRun run{};
  const RunHooks hooks{&SendReadStrings, &run, {&SendOneStep, &run}};
  return RunSorvane(&hooks);
}
