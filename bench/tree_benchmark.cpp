// Micro-benchmarks of the reconstruction and of the drawing on the benchmark trees: the
// typical six-node tree, a 98-node left chain and a 98-node balanced tree.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tree/binary_tree.h"
#include "tree/reconstruction.h"

namespace {

struct Traversals {
  std::string preorder;
  std::string inorder;
};

// 98 distinct labels that no case folding touches.
std::string Labels() {
  std::string labels;
  for (int code = 0x21; labels.size() < 98; ++code) {
    if (code == 0x7F) code = 0x80;
    if (code < 'A' || code > 'Z') labels += static_cast<char>(code);
  }
  return labels;
}

// The preorder of the balanced tree over labels[low..high] whose roots are the midpoints.
std::string BalancedPreorder(const std::string& labels, int low, int high) {
  if (low > high) return "";
  const int middle = (low + high) / 2;
  return labels[static_cast<std::size_t>(middle)] + BalancedPreorder(labels, low, middle - 1) +
         BalancedPreorder(labels, middle + 1, high);
}

Traversals Input(int shape) {
  const std::string labels = Labels();
  switch (shape) {
    case 0:
      return {"abdecf", "dbeafc"};
    case 1:  // a left chain
      return {labels, std::string(labels.rbegin(), labels.rend())};
    default:
      return {BalancedPreorder(labels, 0, static_cast<int>(labels.size()) - 1), labels};
  }
}

const char* ShapeName(int shape) {
  constexpr const char* kNames[] = {"typical", "chain98", "balanced98"};
  return kNames[shape];
}

void BM_Rebuild(benchmark::State& state) {
  const Traversals input = Input(static_cast<int>(state.range(0)));
  state.SetLabel(ShapeName(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    BinaryTree* const tree = CreateBinaryTree();
    benchmark::DoNotOptimize(
        PreInordertoBinTree(tree, input.preorder.c_str(), input.inorder.c_str()));
    AnnihilateBinaryTree(tree);
  }
}

// Draws to /dev/null: standard output is pointed there while the benchmark runs.
void BM_Draw(benchmark::State& state) {
  const Traversals input = Input(static_cast<int>(state.range(0)));
  state.SetLabel(ShapeName(static_cast<int>(state.range(0))));
  BinaryTree* const tree = CreateBinaryTree();
  PreInordertoBinTree(tree, input.preorder.c_str(), input.inorder.c_str());

  std::fflush(stdout);
  const int saved = dup(1);
  const int sink = open("/dev/null", O_WRONLY);
  dup2(sink, 1);
  for (auto _ : state) {
    PrintBinaryTree(tree->root, 0);
  }
  std::fflush(stdout);
  dup2(saved, 1);
  close(sink);
  close(saved);
  AnnihilateBinaryTree(tree);
}

BENCHMARK(BM_Rebuild)->DenseRange(0, 2);
BENCHMARK(BM_Draw)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
