// The browser page's entry: the console program's whole run, which also tells the page
// what the run read and every step of its reconstruction, so that the page can show the
// very run that the console makes, step by step.
//
// An instance that runs no main serves the page's calls instead: SorvaneOrders writes the
// traversals of a shape that the page builds, such as a student's tree, and SorvaneRebuilds
// tells whether a pair's tree.txt holds the traversals of one tree, as a run would read it.
//
// The page's onRead(preorder, inorder) receives the two traversal strings as the run holds
// them, as bytes. Its onStep(fields) receives each step as an Int32Array, laid out as
// page_facts.h says: a node is named by its id, the index in the preorder string of the
// step that placed it.

#include <emscripten.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "frontend/driver.h"
#include "frontend/line_reader.h"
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
// own, as the reconstruction reports them, so a node's id is found by its position.
struct PageRun {
  std::array<std::int32_t, kMostNodes> idAt;  // the id of the node placed at each position
};

// The id of the node placed at inorder position `position`, or kNoNode for -1, no node.
std::int32_t IdAt(const PageRun& run, std::int32_t position) {
  return position < 0 ? kNoNode : run.idAt[static_cast<std::size_t>(position)];
}

// The id of the node of `entry`, or kNoNode for no entry.
std::int32_t IdOf(const PageRun& run, const StackNode* entry) {
  return entry == nullptr ? kNoNode : IdAt(run, StackNodePosition(entry));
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

void SendReadStrings(void* /*context*/, const char* preorder, const char* inorder) {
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
  fixed[kStepBlocker] = IdAt(run, step->blockerPosition);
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

// The tree.txt of a pair that the page hands over to be judged (SorvaneRebuilds), as the
// page would run it: the preorder's line, then the inorder's, each with its line end.
struct PairCall {
  std::array<char, kPairFileCapacity> file;  // the file's bytes, at most kPairFileCapacity
};
PairCall pairCall{};

// A shape that the page hands over, and the orders written for it (SorvaneOrders).
struct ShapeCall {
  // Each node's parent, as its index + 1 (0 for the root), and its side, kShapeStride
  // bytes a node.
  std::array<unsigned char, kShapeStride * kMostNodes> shape;
  // Each order of kOrderNames in a slot of kOrderSlot bytes: nodes as index + 1, NUL-ended.
  std::array<char, kOrderNames.size() * kOrderSlot> orders;
};
ShapeCall shapeCall{};

// Closes a stream when its reader leaves, however it leaves.
struct StreamGuard {
  std::FILE* stream;
  ~StreamGuard() {
    if (stream != nullptr) std::fclose(stream);
  }
};

// Releases a tree when its builder leaves, however it leaves.
struct TreeGuard {
  BinaryTree* tree;
  ~TreeGuard() { AnnihilateBinaryTree(tree); }
};

// Links the `count` nodes of shapeCall.shape into `tree`, each labelled with its index + 1.
// Returns false where a node's parent does not come before it, a place is taken twice, or
// memory runs out; the nodes linked so far stay in `tree`.
bool BuildShape(BinaryTree& tree, std::size_t count) {
  std::array<BinaryTreeNode*, kMostNodes> nodes{};
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t parent = shapeCall.shape[kShapeStride * i];
    BinaryTreeNode** place = &tree.root;
    if (parent > 0) {
      if (parent > i) return false;
      BinaryTreeNode* const above = nodes[parent - 1];
      place = shapeCall.shape[kShapeStride * i + 1] == kSideLeft ? &above->leftChild
                                                                 : &above->rightChild;
    }
    if (*place != nullptr) return false;
    nodes[i] = *place = CreateBinaryTreeNode(static_cast<char>(i + 1));
    if (nodes[i] == nullptr) return false;
  }
  return true;
}

}  // namespace

// The page's calls, on an instance of the module that runs no main.
extern "C" {

// The buffer in which the page writes a shape for SorvaneOrders; the module owns it.
EMSCRIPTEN_KEEPALIVE unsigned char* SorvaneShape() { return shapeCall.shape.data(); }

// The buffer in which SorvaneOrders writes the orders; the module owns it.
EMSCRIPTEN_KEEPALIVE const char* SorvaneOrdersWritten() { return shapeCall.orders.data(); }

// Builds the tree of the `count` nodes in SorvaneShape and writes its orders, as the
// tree's own traversals, into SorvaneOrdersWritten. Returns kCallDone; or kCallRefused
// for a count beyond kMostNodes or a shape that is no tree, or where memory runs out, and
// then the orders are left as they were.
EMSCRIPTEN_KEEPALIVE int SorvaneOrders(int count) {
  if (count < 0 || static_cast<std::size_t>(count) > kMostNodes) return kCallRefused;
  const TreeGuard guard{CreateBinaryTree()};
  if (guard.tree == nullptr || !BuildShape(*guard.tree, static_cast<std::size_t>(count))) {
    return kCallRefused;
  }
  for (const Named<TraversalOrder>& order : kOrderNames) {
    char* const slot = shapeCall.orders.data() + static_cast<std::size_t>(order.value) * kOrderSlot;
    WriteTraversal(guard.tree->root, order.value, slot, static_cast<int>(kOrderSlot));
  }
  return kCallDone;
}

// The buffer in which the page writes a pair's tree.txt for SorvaneRebuilds; the module
// owns it.
EMSCRIPTEN_KEEPALIVE char* SorvanePairFile() { return pairCall.file.data(); }

// Reads the first `length` bytes of that buffer as a run reads tree.txt, through the line
// reader, and rebuilds the two strings read, telling nothing and writing only what the
// reconstruction itself writes. Returns kRebuildsOne where they are the traversals of one
// tree, kRebuildsNone where they are not (two lines not read, or strings of different
// lengths, among them), and kCallRefused for a length beyond the buffer or where memory
// ran out. The buffer is left as it was.
EMSCRIPTEN_KEEPALIVE int SorvaneRebuilds(int length) {
  if (length < 0 || static_cast<std::size_t>(length) > pairCall.file.size()) return kCallRefused;
  if (length == 0) return kRebuildsNone;
  const StreamGuard file{fmemopen(pairCall.file.data(), static_cast<std::size_t>(length), "r")};
  if (file.stream == nullptr) return kCallRefused;
  std::array<char, kLineCapacity> preorderLine;
  std::array<char, kLineCapacity> inorderLine;
  const char* const preorder = mfgets(preorderLine.data(), kLineCapacity, file.stream);
  const char* const inorder = mfgets(inorderLine.data(), kLineCapacity, file.stream);
  if (preorder == nullptr || inorder == nullptr || std::strlen(preorder) != std::strlen(inorder)) {
    return kRebuildsNone;
  }
  const TreeGuard guard{CreateBinaryTree()};
  if (guard.tree == nullptr) return kCallRefused;
  RebuildError error = RebuildError::kNone;
  PreInordertoBinTree(guard.tree, preorder, inorder, &error);
  if (error == RebuildError::kOutOfMemory) return kCallRefused;
  return error == RebuildError::kNone ? kRebuildsOne : kRebuildsNone;
}

}  // extern "C"

int main() {
  PageRun run{};
  const RunHooks hooks{&SendReadStrings, &run, {&SendOneStep, &run}};
  return RunSorvane(&hooks);
}
