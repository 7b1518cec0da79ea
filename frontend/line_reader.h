// The line reader: turns a raw line of tree.txt into a traversal string, trimmed at both
// ends and folded to lower case.

#ifndef SORVANE_FRONTEND_LINE_READER_H_
#define SORVANE_FRONTEND_LINE_READER_H_

#include <cstdio>

// Reads one line of at most `capacity` - 1 bytes from `stream` into `buffer` (`capacity` at
// least 2), trims newlines, tabs and blanks from both ends, folds A to Z to lower case and
// returns the start of the result, which lies inside `buffer` and stays the caller's.
// Returns null when nothing could be read, at the end of `stream` or on a read error.
char* mfgets(char* buffer, int capacity, std::FILE* stream);

// Folds the capital letters A to Z of `string` to lower case in place and returns `string`.
char* smallcaps(char* string);

#endif  // SORVANE_FRONTEND_LINE_READER_H_
