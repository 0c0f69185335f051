// The line reader over real temporary files: trimming, lower-casing, the
// 99-character bound, zero bytes and the pairing of CR LF, case by case and
// against a byte-at-a-time model on random files that cross every block
// edge.

#include "line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "expression.h"
#include "line_model.h"
#include "utf16.h"

namespace postfix {

namespace {

// A fresh temporary file holding `bytes`, read from the front.
InputFile inputof(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(nullptr, file);
    EXPECT_EQ(bytes.size(), std::fwrite(bytes.data(), 1, bytes.size(), file));
    std::rewind(file);
    return attachinput(file);
}

// Every line that mfgets returns for `bytes`, up to its first null result.
std::vector<std::string> readlines(const std::string& bytes) {
    InputFile input = inputof(bytes);
    std::vector<std::string> lines;
    char lineBuffer[LINE_CAPACITY];
    while (const char* line = mfgets(lineBuffer, LINE_CAPACITY, &input)) {
        EXPECT_GE(line, lineBuffer);
        EXPECT_LT(line, lineBuffer + LINE_CAPACITY);
        lines.emplace_back(line);
    }
    closeinput(input);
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

TEST(SmallCapsTest, HighBytesWhoseLowBitsSpellCapitalsStay) {
    // 0xC1 to 0xDA are 'A' to 'Z' with the top bit set: in every position of
    // a word, and in the tail, they keep their value.
    std::string text;
    std::string expected;
    for (int code = 0xC1; code <= 0xDA; ++code) {
        text += static_cast<char>(code);
        text += static_cast<char>(code - 0x80);
        expected += static_cast<char>(code);
        expected += static_cast<char>(code - 0x80 + ('a' - 'A'));
    }
    for (std::size_t shift = 0; shift < 8; ++shift) {
        std::string shifted = std::string(shift, '@') + text;
        EXPECT_EQ(std::string(shift, '@') + expected, smallcaps(shifted.data())) << "shifted by " << shift;
    }
}

TEST(LineReaderTest, TrimsAndLowerCases) {
    EXPECT_EQ((Lines{"a+b*c", "x", "a b", std::string("\x40\x7A\x5B")}),
              readlines("  A+B*C\n\tX \t\nA B\n\x40\x5A\x5B\n"));
}

TEST(LineReaderTest, LeadingTrimStaysInBufferAheadOfTheLine) {
    InputFile input = inputof("  A+B*C\n");
    char lineBuffer[LINE_CAPACITY];
    const char* line = mfgets(lineBuffer, LINE_CAPACITY, &input);
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(lineBuffer + 2, line);
    EXPECT_EQ(' ', lineBuffer[0]);
    EXPECT_EQ("a+b*c", std::string(line));
    EXPECT_EQ(nullptr, mfgets(lineBuffer, LINE_CAPACITY, &input));
    closeinput(input);
}

TEST(LineReaderTest, EmptyAndBlankLinesGiveEmptyText) {
    EXPECT_EQ((Lines{"", "", "a", ""}), readlines("\n \t \nA\n\t\n"));
}

TEST(LineReaderTest, LastLineNeedsNoLineFeed) {
    EXPECT_EQ((Lines{"a", "b"}), readlines("a\nb"));
    EXPECT_EQ((Lines{"a"}), readlines("a\n"));
    EXPECT_EQ(Lines{}, readlines(""));
}

TEST(LineReaderTest, SplitsLongLinesAtNinetyNine) {
    const std::string letters150(150, 'Q');
    EXPECT_EQ((Lines{std::string(99, 'q'), std::string(51, 'q'), "end"}), readlines(letters150 + "\nend\n"));
    EXPECT_EQ((Lines{std::string(99, 'q'), "", "end"}), readlines(std::string(99, 'Q') + "\nend\n"));
    EXPECT_EQ((Lines{std::string(98, 'q'), "end"}), readlines(std::string(98, 'Q') + "\nend\n"));
    EXPECT_EQ((Lines{std::string(99, 'q'), std::string(99, 'q'), std::string(52, 'q')}),
              readlines(std::string(250, 'Q')));
}

TEST(LineReaderTest, SplitPieceIsTrimmedOnItsOwn) {
    // The piece after the split starts with blanks, which are cut off.
    EXPECT_EQ((Lines{std::string(99, 'a'), "b"}), readlines(std::string(99, 'a') + "  b  \n"));
}

TEST(LineReaderTest, ZeroByteEndsTheLine) {
    EXPECT_EQ((Lines{"ab", "next"}), readlines(std::string("AB\0CD\nnext\n", 11)));
    EXPECT_EQ((Lines{"", "x"}), readlines(std::string("\0abc\nX", 6)));
    // The trim at the end applies to the text before the zero byte.
    EXPECT_EQ((Lines{"a+b", "a+b", "c"}), readlines(std::string("a+b \0c\n\tA+B\t \0\nc", 16)));
}

TEST(LineReaderTest, CarriageReturnBeforeLineFeedIsOneLineFeed) {
    EXPECT_EQ((Lines{"4", "a+b*c", "", "x"}), readlines("4\r\n  A+B*C \r\n\r\nx\r\n"));
    // A line of 98 letters ending in CR LF is one read of 98 letters.
    EXPECT_EQ((Lines{std::string(98, 'a'), "b"}), readlines(std::string(98, 'a') + "\r\nb"));
    // 99 letters fill the buffer; the CR LF after them reads as an empty line.
    EXPECT_EQ((Lines{std::string(99, 'a'), "", "b"}), readlines(std::string(99, 'a') + "\r\nb"));
}

TEST(LineReaderTest, LoneCarriageReturnIsAnOrdinaryCharacter) {
    EXPECT_EQ((Lines{"a\rb", "c\r"}), readlines("a\rb\nc\r"));
    EXPECT_EQ((Lines{"\r\r"}), readlines("\r\r\r\n"));
    // 97 letters, CR CR LF: the 97 letters and one CR, in one read.
    EXPECT_EQ((Lines{std::string(97, 'a') + "\r", "b"}), readlines(std::string(97, 'a') + "\r\r\nb"));
    // 98 letters, CR CR LF: the lone CR is the 99th character.
    EXPECT_EQ((Lines{std::string(98, 'a') + "\r", "", "b"}), readlines(std::string(98, 'a') + "\r\r\nb"));
}

// Lines of x's and line feeds that fill exactly `size` bytes, and what they
// read as.
struct Filler {
    std::string bytes;
    Lines lines;
};

Filler fillerof(std::size_t size) {
    Filler filler;
    while (filler.bytes.size() < size) {
        const std::size_t length = std::min<std::size_t>(50, size - filler.bytes.size() - 1);
        filler.bytes += std::string(length, 'x') + "\n";
        filler.lines.emplace_back(length, 'x');
    }
    return filler;
}

struct BlockEdgeCase {
    const char* name;
    std::string atEdge;  // its first byte is the last byte of the first block
    std::size_t before;  // bytes of it that stand in front of the edge
    Lines lines;
};

void PrintTo(const BlockEdgeCase& edge, std::ostream* stream) {
    *stream << edge.name;
}

class LineReaderBlockEdgeTest : public testing::TestWithParam<BlockEdgeCase> {};

// Each case is placed so that a given byte is the last of the reader's first
// block, and again of its second.
TEST_P(LineReaderBlockEdgeTest, ReadsAcrossTheBlockBoundary) {
    const BlockEdgeCase& edge = GetParam();
    for (const std::size_t boundary : {INPUT_BLOCK_SIZE, 2 * INPUT_BLOCK_SIZE}) {
        const Filler filler = fillerof(boundary - 1 - edge.before);
        Lines expected = filler.lines;
        expected.insert(expected.end(), edge.lines.begin(), edge.lines.end());
        EXPECT_EQ(expected, readlines(filler.bytes + edge.atEdge)) << edge.name << " at " << boundary;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineReaderBlockEdgeTest,
    testing::Values(
        BlockEdgeCase{"carriage return last, line feed first in the next", "\r\nb\n", 0, {"", "b"}},
        BlockEdgeCase{"b and CR LF across the edge", "b\r\nc", 1, {"b", "c"}},
        BlockEdgeCase{"carriage return last, no line feed after it", "b\rc\n", 1, {"b\rc"}},
        BlockEdgeCase{"carriage return last in the file", "b\r", 1, {"b\r"}},
        BlockEdgeCase{"line feed first in the next block", "c\nd", 0, {"c", "d"}},
        BlockEdgeCase{
            "line of 99 ending at the block's end", std::string(99, 'a') + "\nb", 98, {std::string(99, 'a'), "", "b"}},
        BlockEdgeCase{
            "line of 98 and CR LF across the edge", std::string(98, 'a') + "\r\nb", 98, {std::string(98, 'a'), "b"}}),
    [](const testing::TestParamInfo<BlockEdgeCase>& param) { return "case" + std::to_string(param.index); });

TEST(LineReaderTest, CarriageReturnAtBlockBoundaryStillPairs) {
    // Lines of 9 characters and a CR LF end, over several blocks.
    std::string bytes;
    Lines expected;
    for (int line = 0; line < 20000; ++line) {
        bytes += "abcdefghi\r\n";
        expected.emplace_back("abcdefghi");
    }
    EXPECT_EQ(expected, readlines(bytes));
}

TEST(LineReaderTest, ByteOrderMarkOpeningTheFileIsSkipped) {
    EXPECT_EQ((Lines{"2", "a+b"}), readlines("\xEF\xBB\xBF"
                                             "2\nA+B\n"));
    EXPECT_EQ((Lines{"2", "a+b"}), readlines("\xEF\xBB\xBF"
                                             "2\r\nA+B\r\n"));
    EXPECT_EQ(Lines{}, readlines("\xEF\xBB\xBF"));
    // Anywhere else, and as two of its three bytes, the bytes are characters.
    EXPECT_EQ((Lines{"1",
                     "\xEF\xBB\xBF"
                     "a"}),
              readlines("1\n\xEF\xBB\xBF"
                        "A\n"));
    EXPECT_EQ((Lines{"\xEF\xBB"
                     "2"}),
              readlines("\xEF\xBB"
                        "2\n"));
    EXPECT_EQ((Lines{"\xBB\xBF"
                     "2"}),
              readlines("\xBB\xBF"
                        "2\n"));
    // A blank before the mark leaves it a part of the line.
    EXPECT_EQ((Lines{"\xEF\xBB\xBF"
                     "2"}),
              readlines(" \xEF\xBB\xBF"
                        "2\n"));
}

TEST(LineReaderTest, TinyBufferReadsNothing) {
    InputFile input = inputof("abc\n");
    char lineBuffer[4];
    EXPECT_EQ(nullptr, mfgets(lineBuffer, 1, &input));
    const char* line = mfgets(lineBuffer, 2, &input);
    ASSERT_NE(nullptr, line);
    EXPECT_EQ("a", std::string(line));
    closeinput(input);
}

// A number below `count`, drawn by `generator`.
std::size_t pickbelow(std::mt19937& generator, std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(generator);
}

// Random files for the comparison with the model: bytes weighted to those
// that the reader's word-wise and byte-wise paths treat apart, in runs of
// every length up to past one read, and with the bytes around each block
// edge and at the end of the file chosen by `shape`, so that every pairing
// of the edge's bytes and of the file's last bytes occurs.
std::string randomfile(std::mt19937& generator, int shape) {
    const std::string_view ordinary[] = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ",                        // the letters that change
        "@[`{",                                              // their neighbours, which do not
        "\xC0\xC1\xC9\xDA\xDB\xE0\xE1\xFA\xFB\x80\xBF\xFF",  // capitals and neighbours with the top bit set
        " \t\x1A\x0B\x0C",                                   // trim bytes, Ctrl-Z and other controls
        "az09+-*/^()",
    };
    const std::string_view stops[] = {"\n",    "\n", "\n", "\r\n", "\r\n", "\r", "\r", std::string_view("\0", 1),
                                      "\r\r\n"};
    auto pick = [&generator](std::size_t count) { return pickbelow(generator, count); };

    const std::size_t blocks = 1 + static_cast<std::size_t>(shape % 3);
    const std::size_t size = blocks * INPUT_BLOCK_SIZE + pick(301) - 150;
    std::string file = shape % 7 == 0 ? "\xEF\xBB\xBF" : "";
    while (file.size() < size) {
        const std::size_t kind = pick(20);
        const std::size_t run = kind < 15 ? pick(13) : kind < 19 ? 90 + pick(21) : pick(301);
        for (std::size_t index = 0; index < run; ++index) {
            const std::string_view from = ordinary[pick(std::size(ordinary))];
            file += from[pick(from.size())];
        }
        file += stops[pick(std::size(stops))];
    }
    file.resize(size);

    constexpr char FIRST_IN_BLOCK[] = {'\n', '\r', '\0', 'A', '\x1A'};
    constexpr char LAST_IN_BLOCK[] = {'\r', '\0', 'a', '\n'};
    constexpr char LAST_IN_FILE[] = {'\r', '\n', '\0', 'B'};
    const auto which = static_cast<std::size_t>(shape);
    for (std::size_t edge = INPUT_BLOCK_SIZE; edge < file.size(); edge += INPUT_BLOCK_SIZE) {
        file[edge] = FIRST_IN_BLOCK[which % std::size(FIRST_IN_BLOCK)];
        file[edge - 1] = LAST_IN_BLOCK[which / 5 % std::size(LAST_IN_BLOCK)];
    }
    file.back() = LAST_IN_FILE[which / 20 % std::size(LAST_IN_FILE)];
    return file;
}

TEST(LineReaderModelTest, RandomFilesReadAsTheModelReadsThem) {
    for (int shape = 0; shape < 80; ++shape) {
        std::mt19937 generator(static_cast<unsigned>(20261223 + shape));
        const std::string file = randomfile(generator, shape);
        const std::vector<ModelLine> expected = modellines(file, LINE_CAPACITY - 1);
        InputFile input = inputof(file);
        char lineBuffer[LINE_CAPACITY];
        std::size_t read = 0;
        for (;; ++read) {
            std::size_t length = 0;
            const char* line = readcleaned(lineBuffer, LINE_CAPACITY, &input, &length);
            if (line == nullptr) {
                break;
            }
            ASSERT_LT(read, expected.size()) << "shape " << shape << ": more lines than the model reads";
            ASSERT_EQ(expected[read].text, std::string(line)) << "shape " << shape << ", line " << read;
            ASSERT_EQ(expected[read].text.size(), length) << "shape " << shape << ", line " << read;
        }
        EXPECT_EQ(expected.size(), read) << "shape " << shape;
        closeinput(input);
    }
}

// UTF-16 files, little- and big-endian, read as their text saved as UTF-8
// is read: line ends, the 99-byte reads, zero bytes and all.
TEST(LineReaderUtf16Test, ReadsAsTheSameTextInUtf8) {
    using namespace std::string_literals;
    const std::string texts[] = {
        "2\nA+B\n",
        "2\r\nA+B\r\n(c)\r\n",
        "1\n\xC3\xA9+\xE4\xB8\xAD\n",  // beyond ASCII: e acute and a CJK letter
        "1\nA+\xF0\x9F\x98\x80\n",     // beyond the BMP: a surrogate pair
        "a\0b\nc\0\0d\n"s,
        std::string(99, 'A') + "\r\nb",
        std::string(98, 'a') + "\r\r\nb",
        std::string(97, 'a') + "\xC3\xA9\nb",  // the 99th byte is the second of a character
        "a\rb\nc\r",
        "\n\n \t x \t\n",
        "",
    };
    for (const std::string& text : texts) {
        for (const bool bigEndian : {false, true}) {
            const std::optional<std::string> file = utf16of(text, bigEndian);
            ASSERT_TRUE(file.has_value());
            EXPECT_EQ(readlines(text), readlines(*file))
                << testing::PrintToString(text) << (bigEndian ? " big-endian" : " little-endian");
        }
    }
}

TEST(LineReaderUtf16Test, UnpairedSurrogatesAndOddBytesBecomeReplacementCharacters) {
    using namespace std::string_literals;
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string file;
        Lines lines;
    };
    const Case cases[] = {
        {"\xFF\xFE"
         "a\0\0\xD8"
         "b\0"s,
         {"a" + replacement + "b"}},  // a high surrogate, then no low one
        {"\xFF\xFE"
         "a\0\0\xDC"s,
         {"a" + replacement}},  // a low surrogate alone
        {"\xFF\xFE"
         "a\0\x3D\xD8"s,
         {"a" + replacement}},  // a high surrogate ends the file
        {"\xFF\xFE"
         "a\0b"s,
         {"a" + replacement}},                                 // an odd byte ends the file
        {"\xFF\xFE\x3D\xD8\n"s, {replacement + replacement}},  // both
        {"\xFE\xFF\xD8\x3D\xD8\x3D\xDE\x00"s, {replacement + "\xF0\x9F\x98\x80"}},
        {"\xFF\xFE\xFF\xFE"
         "1\0"s,
         {"\xEF\xBB\xBF"
          "1"}},  // a second mark is text
        {"\xFF\xFE"s, {}},
        {"\xFE\xFF"s, {}},
        {"\xFE\xFF\0A\0\n\0B"s, {"a", "b"}},
        {"\xFF"s, {"\xFF"}},  // too short for a mark
        {"\xFE\xFE"
         "a"s,
         {"\xFE\xFE"
          "a"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(test.lines, readlines(test.file)) << testing::PrintToString(test.file);
    }
}

// Random UTF-16 files against the model reading their text: units weighted
// to line ends, zero bytes, characters beyond ASCII and the BMP, and lone
// surrogates, across several blocks; some end in an odd byte, and in some
// a surrogate pair, or a carriage return and its line feed, straddles the
// end of the first block read.
TEST(LineReaderUtf16Test, RandomFilesReadAsTheModelReadsTheirText) {
    const std::uint32_t units[] = {'\n', '\n', '\r', 0,    'A',    'z',    '+',    '(',   ' ',
                                   '\t', 0x1A, 0xC9, 0xE9, 0x4E2D, 0xFEFF, 0xD800, 0xDC00};
    for (int shape = 0; shape < 30; ++shape) {
        std::mt19937 generator(static_cast<unsigned>(1223 + shape));
        auto pick = [&generator](std::size_t count) { return pickbelow(generator, count); };
        const bool bigEndian = shape % 2 == 1;
        std::string file = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        auto put = [&file, bigEndian](std::uint32_t unit) { appendunit(file, unit, bigEndian); };
        const std::size_t size = (1 + static_cast<std::size_t>(shape % 3)) * INPUT_BLOCK_SIZE + pick(301);
        put('1');  // a U+FEFF here would be a UTF-8 mark in the model's text
        while (file.size() < size) {
            const std::size_t kind = pick(10);
            if (kind == 0) {
                put(0xD83D);  // a surrogate pair
                put(0xDE00);
            } else if (kind == 1) {
                const std::size_t run = 90 + pick(20);
                for (std::size_t index = 0; index < run; ++index) {
                    put('a' + static_cast<std::uint32_t>(pick(26)));
                }
            } else {
                put(units[pick(std::size(units))]);
            }
        }
        file.resize(size & ~std::size_t{1});
        std::string straddling;
        const std::size_t edge = INPUT_BLOCK_SIZE - 2;
        if (shape % 3 == 0) {
            straddling = bigEndian ? "\xD8\x3D\xDE\x00" : "\x3D\xD8\x00\xDE";
        } else if (shape % 3 == 1) {
            straddling = bigEndian ? std::string("\0\r\0\n", 4) : std::string("\r\0\n\0", 4);
        }
        file.replace(edge, straddling.size(), straddling);
        if (shape % 5 == 0) {
            file += 'x';  // an odd byte at the end
        }
        const std::vector<ModelLine> expected = modellines(utf8of(file), LINE_CAPACITY - 1);
        InputFile input = inputof(file);
        char lineBuffer[LINE_CAPACITY];
        std::size_t read = 0;
        for (const char* line; (line = mfgets(lineBuffer, LINE_CAPACITY, &input)) != nullptr; ++read) {
            ASSERT_LT(read, expected.size()) << "shape " << shape << ": more lines than the model reads";
            ASSERT_EQ(expected[read].text, std::string(line)) << "shape " << shape << ", line " << read;
        }
        EXPECT_EQ(expected.size(), read) << "shape " << shape;
        closeinput(input);
    }
}

}  // namespace

}  // namespace postfix
