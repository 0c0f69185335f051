// The page's index of the report: the lines counted and the place of every
// LINE_STRIDE-th line kept, whatever the lines' lengths and bytes, however
// the report is cut into the blocks that pass to the page.

#include "report_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace postfix {

namespace {

// A report of `count` lines, each ended by a line feed, their lengths with
// the feed taken in turn from `lengths`, their other bytes from `filling`;
// `starts` gets each line's place, and that of the unended line after.
std::string makereport(std::size_t count, const std::vector<std::size_t>& lengths, const std::string& filling,
                       std::vector<double>& starts) {
    std::string report;
    starts.assign(1, 0.0);
    for (std::size_t line = 0; line < count; ++line) {
        for (std::size_t byte = 1; byte < lengths[line % lengths.size()]; ++byte) {
            report += filling[(line + byte) % filling.size()];
        }
        report += '\n';
        starts.push_back(static_cast<double>(report.size()));
    }
    return report;
}

struct IndexCase {
    const char* shows;
    std::size_t count;
    std::vector<std::size_t> lengths;
    std::string filling;
};

TEST(ReportIndexTest, KeepsEveryStridethLineWhateverTheBlocks) {
    // Bytes beside the line feed's: a bit apart (0x0B, 0x08, 0x8A, 0x0E) or
    // nothing alike (0x00, 0xFF), so that only a line feed counts.
    const std::string near = std::string("\x0b\x08\x8a\x0e\x00\xff", 6);
    const std::vector<IndexCase> cases = {
        {"empty lines: eight feeds in a word", 1000, {1}, "x"},
        {"short lines", 700, {2, 3}, "ab"},
        {"lines about a group long", 900, {63, 64, 65}, "abc"},
        {"long lines with bytes near a line feed's", 300, {200, 1, 97}, near},
        {"lengths of every kind", 5000, {1, 5, 8, 9, 17, 33, 64, 120, 2}, near + "xyz"},
        {"no line feed at all", 0, {1}, "x"},
    };
    for (const IndexCase& test : cases) {
        std::vector<double> lineStarts;
        std::string report = makereport(test.count, test.lengths, test.filling, lineStarts);
        // And an unended last line, which begins no line after it.
        report += "end";
        std::vector<double> expected;
        for (std::size_t line = 0; line < lineStarts.size(); line += LINE_STRIDE) {
            expected.push_back(lineStarts[line]);
        }
        for (const std::size_t blockSize : {std::size_t{1}, std::size_t{7}, std::size_t{63}, std::size_t{64},
                                            std::size_t{65}, std::size_t{4096}, report.size()}) {
            SCOPED_TRACE(std::string(test.shows) + ", in blocks of " + std::to_string(blockSize));
            ReportIndex index;
            std::vector<double> kept;
            for (std::size_t at = 0; at < report.size(); at += blockSize) {
                indexblock(index, report.data() + at, std::min(blockSize, report.size() - at));
                kept.insert(kept.end(), index.starts.begin(), index.starts.end());
                index.starts.clear();
            }
            EXPECT_EQ(expected, kept);
            EXPECT_EQ(test.count + 1, index.lines);
            EXPECT_EQ(static_cast<double>(report.size()), index.bytes);
        }
    }
}

}  // namespace

}  // namespace postfix
