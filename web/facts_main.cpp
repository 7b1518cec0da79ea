// Writes what the page knows of the program (page_facts.h) as an ES module for the page's
// scripts, to the file that its one argument names.
//
//   node sorvane_facts.js OUTPUT.js

#include <cctype>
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

// Writes the page's name `name`, in lower case with hyphens, as a key in lower camel
// case: "not-found" as notFound.
void WriteKey(std::FILE* out, const char* name) {
  for (bool upper = false; *name != '\0'; ++name) {
    if (*name == '-') {
      upper = true;
      continue;
    }
    std::fputc(upper ? std::toupper(static_cast<unsigned char>(*name)) : *name, out);
    upper = false;
  }
}

// Writes the names of an enumeration as an object of constants, each keyed by its name in
// camel case: kOutcome.notFound is "not-found".
template <typename Enum, std::size_t Size>
void WriteNamed(std::FILE* out, const char* constant, const std::array<Named<Enum>, Size>& names) {
  std::fprintf(out, "export const %s = Object.freeze({ ", constant);
  for (const Named<Enum>& named : names) {
    WriteKey(out, named.name);
    std::fputs(": ", out);
    WriteString(out, named.name);
    std::fputs(", ", out);
  }
  std::fputs("});\n", out);
}

// The outcomes that #status names a status other than kExitSuccess by, as WriteNamed does.
void WriteStatusOutcomes(std::FILE* out) {
  std::fputs("export const kStatusOutcome = Object.freeze({ ", out);
  for (const StatusFact& fact : kStatusFacts) {
    if (fact.outcome[0] == '\0') continue;
    WriteKey(out, fact.outcome);
    std::fputs(": ", out);
    WriteString(out, fact.outcome);
    std::fputs(", ", out);
  }
  std::fputs("});\n", out);
}

void WriteNumber(std::FILE* out, const char* constant, long long value) {
  std::fprintf(out, "export const %s = %lld;\n", constant, value);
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
  WriteNamed(out, "kPlace", kPlaceNames);
  WriteNamed(out, "kOutcome", kOutcomeNames);
  WriteNamed(out, "kOrder", kOrderNames);
  WriteStatuses(out);
  WriteStatusOutcomes(out);
  WriteNumber(out, "kExitSuccess", kExitSuccess);
  WriteNumber(out, "kLongestLine", kLongestWholeLine);
  WriteNumber(out, "kMostNodes", static_cast<long long>(kMostNodes));
  WriteNumber(out, "kNoNode", kNoNode);
  WriteNumber(out, "kNoPosition", kNoPosition);
  WriteNumber(out, "kShapeStride", kShapeStride);
  WriteNumber(out, "kSideLeft", kSideLeft);
  WriteNumber(out, "kSideRight", kSideRight);
  WriteNumber(out, "kOrderSlot", static_cast<long long>(kOrderSlot));
  WriteNumber(out, "kPairFileCapacity", static_cast<long long>(kPairFileCapacity));
  WriteNumber(out, "kCallDone", kCallDone);
  WriteNumber(out, "kRebuildsOne", kRebuildsOne);
  // The run's tree.txt, by the name that the run opens it.
  std::fputs("export const kInputFile = ", out);
  WriteString(out, kInputFileName);
  std::fputs(";\n", out);
  return std::fclose(out) == 0 ? 0 : 1;
}
