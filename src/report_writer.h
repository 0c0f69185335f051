#ifndef POSTFIX_REPORT_WRITER_H
#define POSTFIX_REPORT_WRITER_H

// The report writer: the output of a run, gathered in a buffer of
// REPORT_BUFFER_SIZE bytes and written to its stream in large pieces, and the
// running index of the listing and of the report.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

namespace postfix {

// Gathering the output here rather than handing each piece to the stream:
// 139.5 -> 115.5 instructions a byte on the dense profile, 114.4 -> 107.1
// on the realistic one.
inline constexpr std::size_t REPORT_BUFFER_SIZE = std::size_t{1} << 16;

// Output bound for `stream`. `failed` records that a write to the stream
// went wrong, and `outOfMemory` that it went wrong for want of memory (a
// stream kept in memory, ENOMEM); the writer goes on gathering, and the
// caller decides.
struct ReportWriter {
    std::FILE* stream = nullptr;
    std::unique_ptr<char[]> buffer;  // REPORT_BUFFER_SIZE bytes
    std::size_t used = 0;            // bytes gathered, not yet written
    bool failed = false;
    bool outOfMemory = false;
};

// The index of an entry, kept as the text that opens the entry (a line feed,
// the index in decimal and " - ") and counted up in place, so that no entry
// needs a number formatted: 130.4 -> 115.5 instructions a byte on the dense
// profile, 111.5 -> 107.1 on the realistic one.
inline constexpr std::size_t INDEX_ROOM = 16;  // "\n", the ten digits of any index, " - ", and more

struct IndexText {
    char text[INDEX_ROOM];
    std::size_t length;  // the bytes of `text` in use
};

// A writer for `stream` with an empty buffer. Throws std::bad_alloc when the
// buffer cannot be had.
ReportWriter openreport(std::FILE* stream);

// Writes what the buffer holds, then flushes the stream; sets `failed` when
// either goes wrong, and `outOfMemory` too where the stream ran out of
// memory. The buffer is empty afterwards.
void flushreport(ReportWriter& report);

// `text` holds at most REPORT_BUFFER_SIZE bytes.
void writetext(ReportWriter& report, std::string_view text);

// Writes `number` in decimal.
void writenumber(ReportWriter& report, long long number);

// The index 0.
IndexText firstindex();

// Writes one listing or report entry: a line feed, the index, " - ", the
// `length` bytes of `text` and the suffix, together at most
// REPORT_BUFFER_SIZE - INDEX_ROOM bytes; then moves the index on by one.
void writeentry(ReportWriter& report, IndexText& index, const char* text, std::size_t length,
                std::string_view suffix = {});

}  // namespace postfix

#endif
