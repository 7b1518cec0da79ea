/*
 * Checks mfgets and smallcaps on exact bytes. The table cases write their content to a temporary
 * file, read it back with a set number of calls and compare the list of results, nulls included.
 * Separate tests cover what such a list cannot show: where the returned pointer lies, what a
 * failing stream gives, and folding in place.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "frontend/line_reader.h"
#include "tests/support/temporary_file.h"

namespace {

constexpr int kCapacity = 100;

struct ReadCase {
  // Lets the test framework print a case by its name instead of its raw bytes.
  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

  const char* name;
  std::string content;                            // the bytes of the file
  std::vector<std::optional<std::string>> reads;  // each read's result; nullopt for null
  int capacity = kCapacity;
};

// Makes `reads` calls of mfgets on a file holding `content` and returns their results.
std::vector<std::optional<std::string>> ReadAll(const std::string& content, int capacity,
                                                std::size_t reads) {
  std::FILE* const file = TemporaryFile();
  std::fwrite(content.data(), 1, content.size(), file);
  // Going back to the start is also what permits reading after writing on the same stream.
  std::rewind(file);
  std::vector<std::optional<std::string>> results;
  std::vector<char> buffer(static_cast<std::size_t>(capacity));
  for (std::size_t i = 0; i < reads; ++i) {
    const char* const line = mfgets(buffer.data(), capacity, file);
    // Copied at once, because the next read reuses the buffer.
    results.push_back(line == nullptr ? std::nullopt : std::optional<std::string>(line));
  }
  std::fclose(file);
  return results;
}

class LineReader : public testing::TestWithParam<ReadCase> {};

// The expected list also sets the number of reads, so a case checks the end of the file only if it
// lists a null.
TEST_P(LineReader, TrimsAndFoldsEachLine) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(ReadAll(c.content, c.capacity, c.reads.size()), c.reads);
}

// The most that one read into 100 bytes can hold beside its NUL.
const std::string kLong99(99, 'q');

// After 99 characters the line end is left for the next read, which trims it to "". With 98 it
// fits in the same read. A capacity of 4 splits "abcDEF" into "abc" and "def" in the same way.
// Contents with a NUL inside give their length, since a plain literal would be cut there.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineReader,
    testing::Values(
        ReadCase{"TwoLines", "ABDECF\ndbeafc\n", {"abdecf", "dbeafc", std::nullopt}},
        ReadCase{"OuterBlanksAndTabs", "  abc \t\n cab\n", {"abc", "cab"}},
        ReadCase{"InnerBlanksStay", "b a\na\t b\n", {"b a", "a\t b"}},
        ReadCase{"OnlyBlanksIsEmpty", " \t \n\n", {"", "", std::nullopt}},
        ReadCase{"CarriageReturnStays", "abc\r\n\rx\r\n", {"abc\r", "\rx\r"}},
        ReadCase{"NoFinalLineEnd", "abc", {"abc", std::nullopt}},
        ReadCase{"EmptyFile", "", {std::nullopt, std::nullopt}},
        ReadCase{"StringEndsAtNul", std::string("ab\0cd\nxy\n", 9), {"ab", "xy"}},
        ReadCase{"LeadingNulIsEmpty", std::string("\0AB\nxy\n", 7), {"", "xy"}},
        ReadCase{"OnlyAtoZFold", "@AZ[`az{\xC9\xE9\n", {"@az[`az{\xC9\xE9"}},
        ReadCase{"LongLineContinues", kLong99 + "\nab\n", {kLong99, "", "ab"}},
        ReadCase{"LineOf98FitsOneRead", kLong99.substr(1) + "\nab\n", {kLong99.substr(1), "ab"}},
        ReadCase{"SmallCapacity", "abcDEF\n", {"abc", "def", "", std::nullopt}, 4}),
    [](const testing::TestParamInfo<ReadCase>& test) { return std::string(test.param.name); });

TEST(LineReaderResult, PointsIntoTheBufferPastSkippedCharacters) {
  std::FILE* const file = TemporaryFile();
  std::fputs(" \tX \n", file);
  std::rewind(file);
  char buffer[kCapacity];
  const char* const line = mfgets(buffer, kCapacity, file);
  // The leading blank and tab are skipped by moving the pointer, not the text.
  EXPECT_EQ(line, buffer + 2);
  EXPECT_STREQ(line, "x");
  std::fclose(file);
}

TEST(LineReaderResult, ReadErrorYieldsNull) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows opens no folder as a file, so no stream here fails to read";
#endif
  std::FILE* const directory = std::fopen(".", "r");  // opens, but cannot be read
  ASSERT_NE(directory, nullptr);
  char buffer[kCapacity];
  EXPECT_EQ(mfgets(buffer, kCapacity, directory), nullptr);
  std::fclose(directory);
}

TEST(Smallcaps, FoldsOnlyCapitalLettersInPlace) {
  // The punctuation lies directly beside the letter ranges, and \xC1 is 'A' with the high bit set,
  // so a range off by one or a masked byte would show.
  char text[] = "Sorvane @[`{ \x80\xC1\xFF AZaz09";
  EXPECT_EQ(smallcaps(text), text);
  EXPECT_STREQ(text, "sorvane @[`{ \x80\xC1\xFF azaz09");
  char empty[] = "";
  EXPECT_STREQ(smallcaps(empty), "");
}

}  // namespace
