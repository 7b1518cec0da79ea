// The console front end: the run sequence from the banner to the exit status, and the line
// reader that turns a raw line of tree.txt into a traversal string.

#ifndef SORVANE_FRONTEND_MAIN_H_
#define SORVANE_FRONTEND_MAIN_H_

#include <cstdio>

struct BinaryTree;

// Exit statuses of a run.
constexpr int kExitSuccess = 0;           // the run reached its end, rebuilt or not
constexpr int kExitCannotOpen = 100;      // tree.txt cannot be opened
constexpr int kExitMissingData = 102;     // the file ends, or reading fails, before two lines
constexpr int kExitLengthMismatch = 103;  // the two traversal strings differ in length
constexpr int kExitOutOfMemory = 104;     // an allocation failed
constexpr int kExitWriteFailure = 105;    // standard output could not be written

// Runs the whole job once on tree.txt in the current working directory, writing to
// standard output and standard error, and returns the exit status. Everything that the
// run allocated or opened is released before it returns, on every path.
int RunSorvane();

// Called by a run that reached the drawing with the tree it rebuilt (or the part of it that
// fits the traversals), the preorder string and whether the whole tree was rebuilt, after
// the drawing and before the tree is released. The tree stays the run's.
using RebuildObserver = void (*)(const BinaryTree* tree, const char* preorder, bool rebuilt);

// Makes `observer` the one that every later run calls; null, as at the start, calls none.
// The console program sets none; the browser page sets one to picture the tree.
void SetRebuildObserver(RebuildObserver observer);

// Reads one line of at most `capacity` - 1 bytes from `stream` into `buffer` (`capacity` at
// least 2), trims newlines, tabs and blanks from both ends, folds A to Z to lower case and
// returns the start of the result, which lies inside `buffer`. Returns null when nothing
// could be read, at the end of `stream` or on a read error.
char* mfgets(char* buffer, int capacity, std::FILE* stream);

// Folds the capital letters A to Z of `string` to lower case in place and returns `string`.
char* smallcaps(char* string);

#endif  // SORVANE_FRONTEND_MAIN_H_
