// The UTF-16 decoder on its own: the marks it knows, every edge of the
// UTF-8 lengths and of the surrogate ranges, and characters at the end of
// a block of text, with blocks of the reader's size.

#include "utf16_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "line_reader.h"
#include "utf16.h"

namespace postfix {

namespace {

// The text that the decoder makes of `file`, which opens with a mark, in
// blocks of `size` bytes, as the reader asks for them: the file's first
// block read into the caller's block, then block after block until none is
// left. Each block but the last is filled to within a character's room.
std::string decoded(const std::string& file, std::size_t size = INPUT_BLOCK_SIZE) {
    std::FILE* stream = std::tmpfile();
    EXPECT_EQ(file.size(), std::fwrite(file.data(), 1, file.size(), stream));
    std::rewind(stream);
    std::string block(size, '\0');
    const std::size_t first = std::fread(block.data(), 1, size, stream);
    Utf16Decoder decoder;
    EXPECT_TRUE(startdecoding(decoder, block.data(), first));
    std::string text;
    std::size_t last = size;
    for (std::size_t made; (made = decodeblock(decoder, stream, block.data(), size)) != 0;) {
        EXPECT_LE(made, size);
        EXPECT_GT(last + 4, size) << "a block that was not the last held only " << last << " bytes";
        text.append(block.data(), made);
        last = made;
    }
    EXPECT_FALSE(decoder.failed);
    enddecoding(decoder);
    std::fclose(stream);
    return text;
}

// A file of `units` after the mark, in either order.
std::string utf16file(std::initializer_list<std::uint32_t> units, bool bigEndian) {
    std::string file = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const std::uint32_t unit : units) {
        appendunit(file, unit, bigEndian);
    }
    return file;
}

TEST(Utf16DecoderTest, StartsOnlyAtAMark) {
    Utf16Decoder decoder;
    for (const std::string& first : {std::string(""), std::string("\xFF"), std::string("\xFE\xFE"),
                                     std::string("\xEF\xBB\xBF"), std::string("ab")}) {
        EXPECT_FALSE(startdecoding(decoder, first.data(), first.size())) << testing::PrintToString(first);
    }
    EXPECT_TRUE(startdecoding(decoder, "\xFF\xFE", 2));
    EXPECT_FALSE(decoder.bigEndian);
    EXPECT_TRUE(startdecoding(decoder,
                              "\xFE\xFF"
                              "a",
                              3));
    EXPECT_TRUE(decoder.bigEndian);
}

// Each edge of the UTF-8 lengths, and both ends of both surrogate ranges,
// alone, paired and mispaired, in both byte orders.
TEST(Utf16DecoderTest, CodePointsAtEveryEdge) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::initializer_list<std::uint32_t> units;
        std::string text;
    };
    const Case cases[] = {
        {{'a', 0x7F}, "a\x7F"},
        {{0x80}, "\xC2\x80"},
        {{0x7FF}, "\xDF\xBF"},
        {{0x800}, "\xE0\xA0\x80"},
        {{0xD7FF}, "\xED\x9F\xBF"},
        {{0xE000}, "\xEE\x80\x80"},
        {{0xFFFF}, "\xEF\xBF\xBF"},
        {{0xD800, 0xDC00}, "\xF0\x90\x80\x80"},  // U+10000
        {{0xD800, 0xDFFF}, "\xF0\x90\x8F\xBF"},
        {{0xDBFF, 0xDC00}, "\xF4\x8F\xB0\x80"},
        {{0xDBFF, 0xDFFF}, "\xF4\x8F\xBF\xBF"},  // U+10FFFF
        {{0xD800, 'a'}, replacement + "a"},
        {{0xDBFF, 'a'}, replacement + "a"},
        {{0xDC00, 'a'}, replacement + "a"},
        {{0xDFFF, 'a'}, replacement + "a"},
        {{0xDC00, 0xDC00}, replacement + replacement},  // low then low
        {{0xDFFF, 0xD800, 0xDC00}, replacement + "\xF0\x90\x80\x80"},
        {{0xD800, 0xD800, 0xDFFF}, replacement + "\xF0\x90\x8F\xBF"},
        {{0xDBFF, 0xD7FF}, replacement + "\xED\x9F\xBF"},
        {{0xDBFF, 0xE000}, replacement + "\xEE\x80\x80"},
        {{0xD800}, replacement},  // a high surrogate ends the file
    };
    for (const Case& test : cases) {
        for (const bool bigEndian : {false, true}) {
            EXPECT_EQ(test.text, decoded(utf16file(test.units, bigEndian)))
                << testing::PrintToString(test.text) << (bigEndian ? " big-endian" : " little-endian");
        }
    }
    EXPECT_EQ("a" + replacement, decoded(std::string("\xFF\xFE"
                                                     "a\0b",
                                                     5)));  // an odd byte ends the file
}

// A character of each UTF-8 length starting at each of the last bytes of a
// block of text, and characters after it: a block holds a character only
// where it has room for the longest, so that one ends exactly at the block's
// end, and nothing is written past it (an overrun shows in the sanitizer
// build).
TEST(Utf16DecoderTest, CharactersAtTheBlocksEnd) {
    const std::uint32_t ofLength[] = {'b', 0xE9, 0x4E2D, 0xD83D};  // the last is a pair's first half
    const std::initializer_list<std::uint32_t> after = {0x4E2D, 0xE9, 'c', '\n', 0xD83D, 0xDE00};
    for (std::size_t length = 1; length <= 4; ++length) {
        for (std::size_t fromEnd = 1; fromEnd <= 6; ++fromEnd) {
            for (const bool bigEndian : {false, true}) {
                std::string file = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
                for (std::size_t at = 0; at < INPUT_BLOCK_SIZE - fromEnd; ++at) {
                    appendunit(file, at % 50 == 49 ? '\n' : 'a', bigEndian);
                }
                appendunit(file, ofLength[length - 1], bigEndian);
                if (length == 4) {
                    appendunit(file, 0xDE00, bigEndian);
                }
                for (const std::uint32_t unit : after) {
                    appendunit(file, unit, bigEndian);
                }
                EXPECT_EQ(utf8of(file), decoded(file))
                    << "a character of " << length << " bytes starting " << fromEnd << " before the end of the block"
                    << (bigEndian ? ", big-endian" : ", little-endian");
            }
        }
    }
}

// Blocks much smaller than the file's reads: a pair split between two
// blocks of text, and between two reads of the file's bytes.
TEST(Utf16DecoderTest, SmallBlocks) {
    std::string file = "\xFF\xFE";
    for (int index = 0; index < 300; ++index) {
        for (const std::uint32_t unit : std::initializer_list<std::uint32_t>{'x', 0xE9, 0xD83D, 0xDE00, 0x4E2D}) {
            appendunit(file, unit, false);
        }
    }
    for (const std::size_t size : std::initializer_list<std::size_t>{4, 5, 6, 7, 64}) {
        EXPECT_EQ(utf8of(file), decoded(file, size)) << "blocks of " << size;
    }
}

}  // namespace

}  // namespace postfix
