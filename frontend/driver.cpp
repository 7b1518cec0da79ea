#include "frontend/driver.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "frontend/line_reader.h"
#include "tree/binary_tree.h"
#include "tree/reconstruction.h"

namespace {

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

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
struct TreeAnnihilator {
  void operator()(BinaryTree* tree) const { AnnihilateBinaryTree(tree); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;
using TreeHandle = std::unique_ptr<BinaryTree, TreeAnnihilator>;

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
int RebuildAndDraw(const char* preorder, const char* inorder, const RunHooks* hooks) {
  const TreeHandle tree(CreateBinaryTree());
  if (tree == nullptr) return ReportOutOfMemory();
  RebuildError error = RebuildError::kNone;
  const bool rebuilt = PreInordertoBinTree(tree.get(), preorder, inorder, &error,
                                           hooks == nullptr ? nullptr : &hooks->rebuild) != nullptr;
  if (error == RebuildError::kOutOfMemory) return ReportOutOfMemory();
  WriteOutcomeHeading(rebuilt);
  PrintBinaryTree(tree->root, 0);
  return kExitSuccess;
}

int RunSequence(const RunHooks* hooks) {
  WriteBanner();
  char preorder[kLineCapacity];
  char inorder[kLineCapacity];
  if (const int status = LoadTraversals(preorder, inorder); status != kExitSuccess) {
    return status;
  }
  if (hooks != nullptr && hooks->onRead != nullptr) {
    hooks->onRead(hooks->context, preorder, inorder);
  }
  const std::size_t length = std::strlen(preorder);
  if (std::strlen(inorder) != length) return ReportLengthMismatch();
  EchoTraversals(preorder, inorder, length);
  if (const int status = RebuildAndDraw(preorder, inorder, hooks); status != kExitSuccess) {
    return status;
  }
  WriteOutput("\n", 1);  // closes the output
  return kExitSuccess;
}

}  // namespace

int RunSorvane(const RunHooks* hooks) {
  const int status = RunSequence(hooks);
  // A run whose output did not arrive has failed, whatever it reached.
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) return ReportWriteFailure();
  return status;
}
