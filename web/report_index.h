#ifndef POSTFIX_WEB_REPORT_INDEX_H
#define POSTFIX_WEB_REPORT_INDEX_H

// The report's index as the page keeps it: the report's lines counted as
// its bytes pass to the page, and the place of every LINE_STRIDE-th line,
// from which the page reads any line back out of the parts that it keeps.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace postfix {

// A line begins at the report's start and after each line feed.
inline constexpr std::size_t LINE_STRIDE = 64;

struct ReportIndex {
    double bytes = 0;                 // the report's bytes so far
    std::uint64_t lines = 1;          // the lines begun so far
    std::vector<double> starts{0.0};  // the places not yet handed over: the
                                      // first line's at first
};

// Counts the line feeds of the report's next `size` bytes, at `block`, into
// `index`, and keeps the place of the line after each feed that comes when
// the lines begun are a multiple of LINE_STRIDE.
inline void indexblock(ReportIndex& index, const char* block, std::size_t size) {
    // Sixty-four bytes at a time: their line feeds are counted eight bytes
    // to a word, and only a group that holds a kept line's feed is read byte
    // by byte (94 MB of report: 80 -> 30 ms, against a memchr for each line).
    constexpr std::uint64_t FEEDS = 0x0A0A0A0A0A0A0A0AULL;
    constexpr std::uint64_t LOW_BITS = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::size_t GROUP = 8 * sizeof(std::uint64_t);
    std::uint64_t untilKept = (LINE_STRIDE - index.lines % LINE_STRIDE) % LINE_STRIDE + 1;
    std::uint64_t feeds = 0;
    const auto bytewise = [&](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < to; ++at) {
            if (block[at] == '\n') {
                ++feeds;
                if (--untilKept == 0) {
                    index.starts.push_back(index.bytes + static_cast<double>(at + 1));
                    untilKept = LINE_STRIDE;
                }
            }
        }
    };
    std::size_t at = 0;
    for (; size - at >= GROUP; at += GROUP) {
        std::uint64_t found = 0;
        for (std::size_t place = at; place < at + GROUP; place += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, block + place, sizeof word);
            // A byte of `differ` is 0 where the byte is a line feed; its
            // high bit in `marks` is set for those bytes alone, with no carry
            // from one byte into the next.
            const std::uint64_t differ = word ^ FEEDS;
            const std::uint64_t marks = ~(((differ & LOW_BITS) + LOW_BITS) | differ | LOW_BITS);
            found += static_cast<std::uint64_t>(std::popcount(marks));
        }
        if (found < untilKept) {
            untilKept -= found;
            feeds += found;
        } else {
            bytewise(at, at + GROUP);
        }
    }
    bytewise(at, size);
    index.lines += feeds;
    index.bytes += static_cast<double>(size);
}

}  // namespace postfix

#endif
