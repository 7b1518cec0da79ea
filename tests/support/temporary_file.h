// A temporary file for tests that run side by side in several processes.

#ifndef SORVANE_TESTS_SUPPORT_TEMPORARY_FILE_H_
#define SORVANE_TESTS_SUPPORT_TEMPORARY_FILE_H_

#include <cstdio>

// Returns a new, empty file opened for binary reading and writing, which is removed when
// it is closed, or null when none can be made. Unlike std::tmpfile on Windows, whose names
// count up within one process, it never collides with the file of another process.
// Caller should close the result with std::fclose when it is no longer needed.
std::FILE* TemporaryFile();

#endif  // SORVANE_TESTS_SUPPORT_TEMPORARY_FILE_H_
