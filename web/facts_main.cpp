// Writes what the page knows of the program (page_facts.h) as an ES module for the page's
// scripts, to the file that its one argument names.
//
//   node sorvane_facts.js OUTPUT.js

#include <cstdio>

#include "web/page_facts.h"

namespace {

// Writes `text`, which holds no quote, backslash or control byte, as a JavaScript string.
void WriteString(std::FILE* out, const char* text) { std::fprintf(out, "\"%s\"", text); }

template <typename Texts>
void WriteNames(std::FILE* out, const char* constant, const Texts& names) {
  std::fprintf(out, "export const %s = Object.freeze([", constant);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::fputs(i == 0 ? "" : ", ", out);
    WriteString(out, names[i]);
  }
  std::fputs("]);\n", out);
}

template <typename Enum, std::size_t Size>
void WriteEnum(std::FILE* out, const char* constant, const std::array<Named<Enum>, Size>& names) {
  std::array<const char*, Size> texts{};
  for (std::size_t i = 0; i < Size; ++i) texts[i] = names[i].name;
  WriteNames(out, constant, texts);
}

void WriteStatuses(std::FILE* out) {
  std::fputs("export const kStatuses = Object.freeze({\n", out);
  for (const StatusFact& fact : kStatusFacts) {
    std::fprintf(out, "  %d: Object.freeze({ outcome: ", fact.status);
    WriteString(out, fact.outcome);
    std::fputs(", meaning: ", out);
    WriteString(out, fact.meaning);
    std::fputs(" }),\n", out);
  }
  std::fputs("});\n", out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: sorvane_facts OUTPUT.js\n", stderr);
    return 2;
  }
  std::FILE* const out = std::fopen(argv[1], "w");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fputs("// What the page knows of the program, written by the build from web/page_facts.h.\n",
             out);
  WriteNames(out, "kStepFields", kStepFieldNames);
  WriteNames(out, "kEntryFields", kEntryFieldNames);
  WriteNames(out, "kStepLists", kStepListNames);
  WriteEnum(out, "kPlaces", kPlaceNames);
  WriteEnum(out, "kOutcomes", kOutcomeNames);
  WriteEnum(out, "kOrders", kOrderNames);
  WriteStatuses(out);
  std::fprintf(out, "export const kLongestLine = %d;\n", kLongestWholeLine);
  std::fprintf(out, "export const kMostNodes = %zu;\n", kMostNodes);
  return std::fclose(out) == 0 ? 0 : 1;
}
