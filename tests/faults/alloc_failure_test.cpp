// Fails the Nth allocation of a run, for every N until the run completes, and checks that
// the run ends with the out-of-memory message and status, having released everything.
//
// This binary replaces the global allocation functions: every operator new and delete is
// counted, and the nothrow operator new, which the program allocates through, can be made
// to fail at a chosen call.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "frontend/driver.h"
#include "tests/support/capture.h"
#include "tests/support/scratch_folder.h"

namespace {

struct AllocationCounts {
  long allocations;   // blocks handed out by any operator new
  long releases;      // non-null blocks taken back by any operator delete
  long nothrowCalls;  // calls of the nothrow operator new, failed ones included
};

AllocationCounts counts{};
long failingCall = 0;  // the nothrow call, counted from 1, that yields null; 0 for none

void* Allocate(std::size_t size) {
  void* const block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) ++counts.allocations;
  return block;
}

void Release(void* block) {
  if (block == nullptr) return;
  ++counts.releases;
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  void* const block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (++counts.nothrowCalls == failingCall) return nullptr;
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }

namespace {

constexpr char kOutOfMemory[] = "\nFATAL ERROR!\nOut of memory.";

struct RunResult {
  int status;
  Captured output;
  long allocations;   // blocks allocated during the run
  long releases;      // blocks released during the run
  long nothrowCalls;  // allocations the run asked for, the failed one included
};

// Runs sorvane in a fresh folder holding a tree.txt, failing the `failing`th allocation
// of the run (none for 0).
class AllocationFailure : public testing::Test {
 protected:
  void WriteInput(const std::string& content) const {
    ASSERT_TRUE(folder_.WriteFile("tree.txt", content));
  }

  static RunResult Run(long failing, const RunHooks* hooks) {
    RunResult result{};
    result.output = Capture([&] {
      const AllocationCounts before = counts;
      failingCall = failing == 0 ? 0 : before.nothrowCalls + failing;
      result.status = RunSorvane(hooks);
      failingCall = 0;
      result.allocations = counts.allocations - before.allocations;
      result.releases = counts.releases - before.releases;
      result.nothrowCalls = counts.nothrowCalls - before.nothrowCalls;
    });
    return result;
  }

  // Fails each allocation from `first` to `last` in turn and checks that the run ends with
  // the out-of-memory message after the echo, with nothing allocated left unreleased.
  static void ExpectEachFailureReported(long first, long last, const std::string& echoed,
                                        const RunHooks* hooks = nullptr) {
    for (long failing = first; failing <= last; ++failing) {
      SCOPED_TRACE("allocation " + std::to_string(failing));
      const RunResult run = Run(failing, hooks);
      EXPECT_EQ(run.status, 104);
      EXPECT_EQ(run.output.err, kOutOfMemory);
      EXPECT_EQ(run.output.out, echoed);
      EXPECT_EQ(run.allocations, run.releases);
    }
  }

  // Runs without a failure and returns the run, checked to release all it allocated.
  static RunResult CompleteRun(const RunHooks* hooks = nullptr) {
    const RunResult run = Run(0, hooks);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.allocations, run.releases);
    EXPECT_EQ(run.allocations, run.nothrowCalls);
    return run;
  }

  // The output of `run` up to the end of its echo, where the result heading begins.
  static std::string Echoed(const RunResult& run) {
    const std::string& out = run.output.out;
    return out.substr(0, out.find("\n\n", out.find("INPUT 1 (Inorder): ")));
  }

  ScratchFolder folder_;  // the working folder of the test's runs
};

// A left chain of 98 distinct labels: the deepest tree that two whole lines can hold.
std::string DeepChainInput() {
  std::string labels;
  for (int code = '!'; labels.size() < 98; ++code) {
    if (code < 'A' || code > 'Z') labels += static_cast<char>(code);
  }
  return labels + "\n" + std::string(labels.rbegin(), labels.rend()) + "\n";
}

TEST_F(AllocationFailure, TypicalRunAllocatesTheTreeTheStackAndTwoBlocksANode) {
  WriteInput("ABDECF\ndbeafc\n");
  const RunResult run = CompleteRun();
  EXPECT_EQ(run.output.err, "");
  // The tree handle, the work stack, and a node and a stack entry for each of 6 labels.
  EXPECT_EQ(run.nothrowCalls, 2 + 2 * 6);
}

TEST_F(AllocationFailure, RepresentativeFailuresAreReported) {
  WriteInput("ABDECF\ndbeafc\n");
  const std::string echoed = Echoed(CompleteRun());
  ExpectEachFailureReported(1, 4, echoed);    // the tree, the stack, the root and its entry
  ExpectEachFailureReported(14, 14, echoed);  // the last entry
}

TEST_F(AllocationFailure, EveryFailureOfTheTypicalRunIsReported) {
  WriteInput("ABDECF\ndbeafc\n");
  const RunResult run = CompleteRun();
  ExpectEachFailureReported(1, run.nothrowCalls, Echoed(run));
}

TEST_F(AllocationFailure, EveryFailureOfADeepChainIsReported) {
  WriteInput(DeepChainInput());
  const RunResult run = CompleteRun();
  EXPECT_EQ(run.nothrowCalls, 2 + 2 * 98);
  ExpectEachFailureReported(1, run.nothrowCalls, Echoed(run));
}

// A hook that counts the steps of a reconstruction, allocating nothing.
void CountStep(void* context, const RebuildStep* /*step*/) { ++*static_cast<int*>(context); }

TEST_F(AllocationFailure, EveryFailureOfARunWithAStepHookIsReported) {
  WriteInput("ABDECF\ndbeafc\n");
  int steps = 0;
  const RunHooks hooks{nullptr, nullptr, {&CountStep, &steps}};
  const RunResult run = CompleteRun(&hooks);
  EXPECT_EQ(steps, 6);
  // The stack that keeps the entries that a step closes until the hook has seen them.
  EXPECT_EQ(run.nothrowCalls, 2 + 1 + 2 * 6);
  ExpectEachFailureReported(1, run.nothrowCalls, Echoed(run), &hooks);
}

TEST_F(AllocationFailure, EveryFailureBeforeAMismatchIsReported) {
  WriteInput("abcd\nbdac\n");  // refused at d, whose node is the 9th allocation
  const RunResult run = CompleteRun();
  EXPECT_EQ(run.nothrowCalls, 9);
  EXPECT_NE(run.output.err, "");  // the mismatch message
  ExpectEachFailureReported(1, run.nothrowCalls, Echoed(run));
}

}  // namespace
