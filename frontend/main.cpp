// Sorvane reads the preorder and the inorder traversal of a binary tree from tree.txt,
// rebuilds the tree and draws it as an indented listing.
//
// The sorvane_frontend library is this file built without main(), so that the tests and
// the fuzz targets can run the line reader and the whole run sequence in-process.

#include "frontend/main.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>

#include "tree/binary_tree.h"
#include "tree/reconstruction.h"

namespace {

constexpr char kInputFileName[] = "tree.txt";
constexpr int kLineCapacity = 100;  // bytes of each line buffer and of the read buffer

// The credits line of the banner.
constexpr char kAuthorName[] = "Sorvane Developers";
constexpr char kAuthorId[] = "0000000";
constexpr char kAuthorEmail[] = "developers@sorvane.invalid";

constexpr char kRule[] = "=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+";
constexpr char kTitle[] = "       Sorvane || Kelmira";

// Joins string literals at compile time into one text, without a terminating NUL.
template <std::size_t... Sizes>
constexpr std::array<char, ((Sizes - 1) + ...)> Concatenate(const char (&... pieces)[Sizes]) {
  std::array<char, ((Sizes - 1) + ...)> text{};
  std::size_t at = 0;
  for (const char* piece : {static_cast<const char*>(pieces)...}) {
    while (*piece != '\0') text[at++] = *piece++;
  }
  return text;
}

// An empty line, then the rule, the title, the credits and the rule, each ending its line.
constexpr auto kBanner = Concatenate("\n", kRule, "\n", kTitle, "\n", kAuthorName, " | ", kAuthorId,
                                     " | ", kAuthorEmail, "\n", kRule, "\n");

constexpr char kCaseOffset = 'a' - 'A';

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
struct TreeAnnihilator {
  void operator()(BinaryTree* tree) const { AnnihilateBinaryTree(tree); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;
using TreeHandle = std::unique_ptr<BinaryTree, TreeAnnihilator>;

RebuildObserver gRebuildObserver = nullptr;  // the observer of every run, or null

bool IsTrimmed(char c) { return c == '\n' || c == '\t' || c == ' '; }

// Writes `text`, of `length` bytes, to standard output.
void WriteOutput(const char* text, std::size_t length) { std::fwrite(text, 1, length, stdout); }

void WriteBanner() { WriteOutput(kBanner.data(), kBanner.size()); }

// Writes a fatal message to standard error and returns `status`. Standard output is
// flushed first so that a console shows the message after the output it follows.
template <std::size_t Size>
int ReportFatal(const std::array<char, Size>& message, int status) {
  std::fflush(stdout);
  std::fwrite(message.data(), 1, message.size(), stderr);
  return status;
}

int ReportCannotOpen() {
  constexpr auto kMessage = Concatenate("\nFATAL ERROR!\nFailed to open '", kInputFileName, "'. ");
  return ReportFatal(kMessage, kExitCannotOpen);
}

int ReportMissingData() {
  constexpr auto kMessage =
      Concatenate("\nFATAL ERROR!\nSome data is missing from the file '", kInputFileName,
                  "'. Make sure it is properly formatted and try again.");
  return ReportFatal(kMessage, kExitMissingData);
}

int ReportLengthMismatch() {
  constexpr auto kMessage =
      Concatenate("\nInvalid Input!\nThe string lengths of your inputs do not match.");
  return ReportFatal(kMessage, kExitLengthMismatch);
}

int ReportOutOfMemory() {
  constexpr auto kMessage = Concatenate("\nFATAL ERROR!\nOut of memory.");
  return ReportFatal(kMessage, kExitOutOfMemory);
}

// Standard output has failed already, so it is not flushed again.
int ReportWriteFailure() {
  std::fputs("\nFATAL ERROR!\nFailed to write the output.", stderr);
  return kExitWriteFailure;
}

// Echoes both strings, each `length` characters long.
void EchoTraversals(const char* preorder, const char* inorder, std::size_t length) {
  constexpr char kPreorderLabel[] = "\nINPUT 1 (Preorder): ";
  constexpr char kInorderLabel[] = "\nINPUT 1 (Inorder): ";
  WriteOutput(kPreorderLabel, sizeof kPreorderLabel - 1);
  WriteOutput(preorder, length);
  WriteOutput(kInorderLabel, sizeof kInorderLabel - 1);
  WriteOutput(inorder, length);
}

void WriteOutcomeHeading(bool rebuilt) {
  constexpr char kRebuilt[] = "\n\nReconstructed Tree: ";
  constexpr char kPartial[] =
      "\n\nERROR! Invalid Input: Could not reconstruct tree due to traversal mismatch.\n"
      "Here is the PARTIALLY reconstructed tree:";
  if (rebuilt) {
    WriteOutput(kRebuilt, sizeof kRebuilt - 1);
  } else {
    WriteOutput(kPartial, sizeof kPartial - 1);
  }
}

// Reads the next line of `file` through `readBuffer` into `line`. Returns false, with
// `line` unchanged, when nothing could be read.
bool ReadTraversal(std::FILE* file, char* readBuffer, char* line) {
  const char* const text = mfgets(readBuffer, kLineCapacity, file);
  if (text == nullptr) return false;
  std::memcpy(line, text, std::strlen(text) + 1);
  return true;
}

// Loads the preorder and the inorder string from the input file, or reports why it could
// not and returns the status to end with. An open that fails for want of memory is
// reported as such, not as a file that cannot be opened.
int LoadTraversals(char* preorder, char* inorder) {
  const FileHandle file(std::fopen(kInputFileName, "r"));
  if (file == nullptr) return errno == ENOMEM ? ReportOutOfMemory() : ReportCannotOpen();
  char readBuffer[kLineCapacity];
  if (!ReadTraversal(file.get(), readBuffer, preorder) ||
      !ReadTraversal(file.get(), readBuffer, inorder)) {
    return ReportMissingData();
  }
  return kExitSuccess;
}

// Rebuilds the tree of the two traversals and draws it, or the part of it that fits them.
int RebuildAndDraw(const char* preorder, const char* inorder) {
  const TreeHandle tree(CreateBinaryTree());
  if (tree == nullptr) return ReportOutOfMemory();
  RebuildError error = RebuildError::kNone;
  const bool rebuilt = PreInordertoBinTree(tree.get(), preorder, inorder, &error) != nullptr;
  if (error == RebuildError::kOutOfMemory) return ReportOutOfMemory();
  WriteOutcomeHeading(rebuilt);
  PrintBinaryTree(tree->root, 0);
  if (gRebuildObserver != nullptr) gRebuildObserver(tree.get(), preorder, rebuilt);
  return kExitSuccess;
}

int RunSequence() {
  WriteBanner();
  char preorder[kLineCapacity];
  char inorder[kLineCapacity];
  if (const int status = LoadTraversals(preorder, inorder); status != kExitSuccess) {
    return status;
  }
  const std::size_t length = std::strlen(preorder);
  if (std::strlen(inorder) != length) return ReportLengthMismatch();
  EchoTraversals(preorder, inorder, length);
  if (const int status = RebuildAndDraw(preorder, inorder); status != kExitSuccess) {
    return status;
  }
  WriteOutput("\n", 1);  // closes the output
  return kExitSuccess;
}

}  // namespace

int RunSorvane() {
  const int status = RunSequence();
  // A run whose output did not arrive has failed, whatever it reached.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) return ReportWriteFailure();
  return status;
}

void SetRebuildObserver(RebuildObserver observer) { gRebuildObserver = observer; }

char* mfgets(char* buffer, int capacity, std::FILE* stream) {
  if (std::fgets(buffer, capacity, stream) == nullptr) return nullptr;
  char* start = buffer;
  while (IsTrimmed(*start)) ++start;
  char* end = start + std::strlen(start);
  while (end > start && IsTrimmed(end[-1])) *--end = '\0';
  return smallcaps(start);
}

char* smallcaps(char* string) {
  for (char* c = string; *c != '\0'; ++c) {
    if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c + kCaseOffset);
  }
  return string;
}

#ifndef SORVANE_NO_MAIN
// The program allocates through the nothrow operator new alone. Serving it, and the
// deletes, straight from the C heap keeps the C++ runtime's throwing allocator, with its
// exception machinery and the start-up work that comes with them, out of the executable.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return std::malloc(size == 0 ? 1 : size);
}
// The throwing operator new stays the runtime's; these deletes serve it as well.
// NOLINTBEGIN(misc-new-delete-overloads)
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t /*size*/) noexcept { std::free(block); }
// NOLINTEND(misc-new-delete-overloads)

int main() { return RunSorvane(); }
#endif
