/*
 * Trims each line in place, moving its start and cutting its end, then folds it.
 */
#include "frontend/line_reader.h"

#include <cstring>

namespace {

constexpr char kCaseOffset = 'a' - 'A';

bool IsTrimmed(char c) { return c == '\n' || c == '\t' || c == ' '; }

}  // namespace

char* mfgets(char* buffer, int capacity, std::FILE* stream) {
  if (std::fgets(buffer, capacity, stream) == nullptr) return nullptr;
  // The skip stops at the NUL, so a line of blanks yields an empty string.
  char* start = buffer;
  while (IsTrimmed(*start)) ++start;
  char* end = start + std::strlen(start);
  while (end > start && IsTrimmed(end[-1])) *--end = '\0';
  return smallcaps(start);
}

char* smallcaps(char* string) {
  for (char* c = string; *c != '\0'; ++c) {
    // In ASCII 'B', 66, becomes 66 + 32 = 98, 'b'.
    if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c + kCaseOffset);
  }
  return string;
}
