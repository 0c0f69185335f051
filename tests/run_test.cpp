#include "run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "expression.h"

namespace {

// Writes `bytes` to a fresh temporary file and returns it, read from the
// front.
InputFile inputholding(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(nullptr, file);
    EXPECT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), file));
    std::rewind(file);
    return attachinputfile(file);
}

// Every line that mfgets returns for `bytes`, up to its first null result.
std::vector<std::string> readalllines(const std::string& bytes) {
    InputFile input = inputholding(bytes);
    std::vector<std::string> lines;
    char lineBuffer[LINE_CAPACITY];
    while (const char* line = mfgets(lineBuffer, LINE_CAPACITY, &input)) {
        EXPECT_GE(line, lineBuffer);
        EXPECT_LT(line, lineBuffer + LINE_CAPACITY);
        lines.emplace_back(line);
    }
    closeinputfile(input);
    return lines;
}

using Lines = std::vector<std::string>;

TEST(SmallCapsTest, LowersOnlyCapitalsAToZ) {
    char text[] = "AZaz@[`{09\x80\xC1\xFF";
    EXPECT_EQ(text, smallcaps(text));
    EXPECT_EQ("azaz@[`{09\x80\xC1\xFF", std::string(text));
    char empty[] = "";
    EXPECT_EQ(empty, smallcaps(empty));
}

TEST(LineReaderTest, TrimsAndLowerCases) {
    EXPECT_EQ((Lines{"a+b*c", "x", "a b", std::string("\x40\x7A\x5B")}),
              readalllines("  A+B*C\n\tX \t\nA B\n\x40\x5A\x5B\n"));
}

TEST(LineReaderTest, LeadingTrimStaysInBufferAheadOfTheLine) {
    InputFile input = inputholding("  A+B*C\n");
    char lineBuffer[LINE_CAPACITY];
    const char* line = mfgets(lineBuffer, LINE_CAPACITY, &input);
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(lineBuffer + 2, line);
    EXPECT_EQ(' ', lineBuffer[0]);
    EXPECT_EQ("a+b*c", std::string(line));
    EXPECT_EQ(nullptr, mfgets(lineBuffer, LINE_CAPACITY, &input));
    closeinputfile(input);
}

TEST(LineReaderTest, EmptyAndBlankLinesGiveEmptyText) {
    EXPECT_EQ((Lines{"", "", "a", ""}), readalllines("\n \t \nA\n\t\n"));
}

TEST(LineReaderTest, LastLineNeedsNoLineFeed) {
    EXPECT_EQ((Lines{"a", "b"}), readalllines("a\nb"));
    EXPECT_EQ((Lines{"a"}), readalllines("a\n"));
    EXPECT_EQ(Lines{}, readalllines(""));
}

TEST(LineReaderTest, SplitsLongLinesAtNinetyNine) {
    const std::string letters150(150, 'Q');
    EXPECT_EQ((Lines{std::string(99, 'q'), std::string(51, 'q'), "end"}), readalllines(letters150 + "\nend\n"));
    EXPECT_EQ((Lines{std::string(99, 'q'), "", "end"}), readalllines(std::string(99, 'Q') + "\nend\n"));
    EXPECT_EQ((Lines{std::string(98, 'q'), "end"}), readalllines(std::string(98, 'Q') + "\nend\n"));
    EXPECT_EQ((Lines{std::string(99, 'q'), std::string(99, 'q'), std::string(52, 'q')}),
              readalllines(std::string(250, 'Q')));
}

TEST(LineReaderTest, SplitPieceIsTrimmedOnItsOwn) {
    // The piece after the split starts with blanks, which are cut off.
    EXPECT_EQ((Lines{std::string(99, 'a'), "b"}), readalllines(std::string(99, 'a') + "  b  \n"));
}

TEST(LineReaderTest, ZeroByteEndsTheLine) {
    EXPECT_EQ((Lines{"ab", "next"}), readalllines(std::string("AB\0CD\nnext\n", 11)));
    EXPECT_EQ((Lines{"", "x"}), readalllines(std::string("\0abc\nX", 6)));
}

TEST(LineReaderTest, CarriageReturnBeforeLineFeedIsOneLineFeed) {
    EXPECT_EQ((Lines{"4", "a+b*c", "", "x"}), readalllines("4\r\n  A+B*C \r\n\r\nx\r\n"));
    // A line of 98 letters ending in CR LF is one read of 98 letters.
    EXPECT_EQ((Lines{std::string(98, 'a'), "b"}), readalllines(std::string(98, 'a') + "\r\nb"));
    // 99 letters fill the buffer; the CR LF after them reads as an empty line.
    EXPECT_EQ((Lines{std::string(99, 'a'), "", "b"}), readalllines(std::string(99, 'a') + "\r\nb"));
}

TEST(LineReaderTest, LoneCarriageReturnIsAnOrdinaryCharacter) {
    EXPECT_EQ((Lines{"a\rb", "c\r"}), readalllines("a\rb\nc\r"));
    EXPECT_EQ((Lines{"\r\r"}), readalllines("\r\r\r\n"));
    // 97 letters, CR CR LF: the 97 letters and one CR, in one read.
    EXPECT_EQ((Lines{std::string(97, 'a') + "\r", "b"}), readalllines(std::string(97, 'a') + "\r\r\nb"));
    // 98 letters, CR CR LF: the lone CR is the 99th character.
    EXPECT_EQ((Lines{std::string(98, 'a') + "\r", "", "b"}), readalllines(std::string(98, 'a') + "\r\r\nb"));
}

TEST(LineReaderTest, CarriageReturnAtBlockBoundaryStillPairs) {
    // Lines of 9 characters and a CR LF end: some pair straddles every
    // block boundary of the reader.
    std::string bytes;
    Lines expected;
    for (int line = 0; line < 20000; ++line) {
        bytes += "abcdefghi\r\n";
        expected.emplace_back("abcdefghi");
    }
    EXPECT_EQ(expected, readalllines(bytes));
}

TEST(LineReaderTest, TinyBufferReadsNothing) {
    InputFile input = inputholding("abc\n");
    char lineBuffer[4];
    EXPECT_EQ(nullptr, mfgets(lineBuffer, 1, &input));
    const char* line = mfgets(lineBuffer, 2, &input);
    ASSERT_NE(nullptr, line);
    EXPECT_EQ("a", std::string(line));
    closeinputfile(input);
}

struct CountCase {
    const char* countLine;
    int count;
};

void PrintTo(const CountCase& count, std::ostream* stream) {
    *stream << testing::PrintToString(std::string(count.countLine));
}

class ParseCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(ParseCountTest, FollowsAtoi) {
    EXPECT_EQ(GetParam().count, parsecount(GetParam().countLine)) << GetParam().countLine;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCountTest,
    testing::Values(CountCase{"4", 4}, CountCase{" 4 ", 4}, CountCase{"+4", 4}, CountCase{"4 expressions follow", 4},
                    CountCase{"4.7", 4}, CountCase{"007", 7}, CountCase{"-0", 0}, CountCase{"0x10", 0},
                    CountCase{"four", 0}, CountCase{"", 0}, CountCase{"-", 0}, CountCase{"+-3", 0},
                    CountCase{"\r\v\f 12", 12}, CountCase{"-12", -12}, CountCase{"2147483647", 2147483647},
                    CountCase{"2147483648", 2147483647}, CountCase{"99999999999999999999999999", 2147483647},
                    CountCase{"-2147483648", -2147483647 - 1}, CountCase{"-2147483649", -2147483647 - 1},
                    CountCase{"-000000000000000000000005", -5}));

TEST(ExpressionListTest, KeepsEveryExpressionInOrderAcrossChunks) {
    ExpressionList list;
    std::vector<std::string> expected;
    for (int index = 0; index < 30000; ++index) {
        expected.push_back(std::string(static_cast<std::size_t>(index % 100), static_cast<char>('a' + index % 26)));
        appendexpression(list, expected.back().c_str());
    }
    std::vector<std::string> stored;
    for (const std::string& chunk : list.chunks) {
        for (std::size_t offset = 0; offset < chunk.size(); offset += stored.back().size() + 1) {
            stored.emplace_back(chunk.data() + offset);
        }
    }
    EXPECT_GT(list.chunks.size(), 1u);
    EXPECT_EQ(expected, stored);
}

}  // namespace
