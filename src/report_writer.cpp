// The report writer: the output gathered in one buffer and written in large
// pieces, numbers written in place, and the entries with their running
// index kept as text.

#include "report_writer.h"

#include <cassert>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "byte_block.h"

namespace postfix {

namespace {

constexpr std::string_view INDEX_SEPARATOR = " - ";

// Counts the digits, which stand between the line feed and the separator,
// up by one.
void advanceindex(IndexText& index) {
    const std::size_t digitsEnd = index.length - INDEX_SEPARATOR.size();
    for (std::size_t place = digitsEnd - 1; place > 0; --place) {
        if (index.text[place] != '9') {
            ++index.text[place];
            return;
        }
        index.text[place] = '0';
    }
    // All nines: one more digit, a 1 followed by the zeros.
    index.text[1] = '1';
    index.text[digitsEnd] = '0';
    std::memcpy(index.text + digitsEnd + 1, INDEX_SEPARATOR.data(), INDEX_SEPARATOR.size());
    ++index.length;
}

// Room for `length` more bytes at the end of the gathered output.
char* reserveoutput(ReportWriter& report, std::size_t length) {
    if (report.used + length > REPORT_BUFFER_SIZE) {
        flushreport(report);
    }
    return report.buffer.get() + report.used;
}

}  // namespace

ReportWriter openreport(std::FILE* stream) {
    ReportWriter report;
    report.stream = stream;
    report.buffer = newblock(REPORT_BUFFER_SIZE);
    return report;
}

void flushreport(ReportWriter& report) {
    errno = 0;
    const bool written =
        report.used == 0 || std::fwrite(report.buffer.get(), 1, report.used, report.stream) == report.used;
    report.used = 0;
    if (!written || std::fflush(report.stream) != 0 || std::ferror(report.stream) != 0) {
        report.outOfMemory = report.outOfMemory || errno == ENOMEM;
        report.failed = true;
    }
}

void writetext(ReportWriter& report, std::string_view text) {
    assert(text.size() <= REPORT_BUFFER_SIZE);
    char* place = reserveoutput(report, text.size());
    std::memcpy(place, text.data(), text.size());
    report.used += text.size();
}

void writenumber(ReportWriter& report, long long number) {
    constexpr std::size_t LONGEST_NUMBER = 20;  // "-9223372036854775808"
    char* place = reserveoutput(report, LONGEST_NUMBER);
    report.used += static_cast<std::size_t>(std::to_chars(place, place + LONGEST_NUMBER, number).ptr - place);
}

IndexText firstindex() {
    IndexText index{};
    constexpr std::string_view FIRST = "\n0 - ";
    std::memcpy(index.text, FIRST.data(), FIRST.size());
    index.length = FIRST.size();
    return index;
}

void writeentry(ReportWriter& report, IndexText& index, const char* text, std::size_t length, std::string_view suffix) {
    assert(index.length + length + suffix.size() <= REPORT_BUFFER_SIZE - INDEX_ROOM);
    // The opening is copied whole, all INDEX_ROOM bytes at once; the text
    // that follows covers what lies beyond the opening's length.
    char* place = reserveoutput(report, INDEX_ROOM + length + suffix.size());
    std::memcpy(place, index.text, INDEX_ROOM);
    char* next = place + index.length;
    std::memcpy(next, text, length);
    next += length;
    if (!suffix.empty()) {
        std::memcpy(next, suffix.data(), suffix.size());
        next += suffix.size();
    }
    report.used += static_cast<std::size_t>(next - place);
    advanceindex(index);
}

}  // namespace postfix
