// The run sequence of the console program: from the banner to the exit status, on
// tree.txt in the current working directory.

#ifndef SORVANE_FRONTEND_DRIVER_H_
#define SORVANE_FRONTEND_DRIVER_H_

#include "tree/reconstruction.h"

// Exit statuses of a run.
constexpr int kExitSuccess = 0;           // the run reached its end, rebuilt or not
constexpr int kExitCannotOpen = 100;      // tree.txt cannot be opened
constexpr int kExitMissingData = 102;     // the file ends, or reading fails, before two lines
constexpr int kExitLengthMismatch = 103;  // the two traversal strings differ in length
constexpr int kExitOutOfMemory = 104;     // an allocation failed
constexpr int kExitWriteFailure = 105;    // standard output could not be written

// The file that a run reads, in the current working directory.
constexpr char kInputFileName[] = "tree.txt";

// The lines of tree.txt.
constexpr int kLineCapacity = 100;  // bytes of each line buffer and of the read buffer
// The most characters of a line that one read takes whole, with its line end and its NUL.
constexpr int kLongestWholeLine = kLineCapacity - 2;

// What a caller of RunSorvane is told of the run. Every hook may be null; the console
// program sets none, the browser page sets them to picture the run.
struct RunHooks {
  // Called by a run that read both lines of tree.txt, before their lengths are compared,
  // with the two traversal strings as the run holds them, trimmed and folded. Both stay
  // the run's.
  void (*onRead)(void* context, const char* preorder, const char* inorder);
  void* context;         // handed to onRead as it is; the run never reads it
  RebuildHooks rebuild;  // handed to the reconstruction as they are
};

// Runs the whole job once on tree.txt in the current working directory, writing to
// standard output and standard error, telling `hooks` (null for none) what it did, and
// returns the exit status. Everything that the run allocated or opened is released before
// it returns, on every path; `hooks` stays the caller's.
int RunSorvane(const RunHooks* hooks);

#endif  // SORVANE_FRONTEND_DRIVER_H_
