#include "report_writer.h"

#include <charconv>
#include <cstring>

namespace {

void advanceindex(IndexText& index) {
    for (std::size_t place = sizeof index.digits - 1;; --place) {
        if (index.digits[place] != '9') {
            ++index.digits[place];
            return;
        }
        index.digits[place] = '0';
        if (place == index.start) {
            index.digits[--index.start] = '1';
            return;
        }
    }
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
    return ReportWriter{stream, std::make_unique_for_overwrite<char[]>(REPORT_BUFFER_SIZE), 0, false};
}

void flushreport(ReportWriter& report) {
    if (report.used != 0 && std::fwrite(report.buffer.get(), 1, report.used, report.stream) != report.used) {
        report.failed = true;
    }
    report.used = 0;
    if (std::fflush(report.stream) != 0 || std::ferror(report.stream) != 0) {
        report.failed = true;
    }
}

void writetext(ReportWriter& report, std::string_view text) {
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
    index.start = sizeof index.digits - 1;
    index.digits[index.start] = '0';
    return index;
}

void writeentry(ReportWriter& report, IndexText& index, const char* text, std::size_t length, std::string_view suffix) {
    const std::size_t digits = sizeof index.digits - index.start;
    char* place = reserveoutput(report, 4 + digits + length + suffix.size());
    char* next = place;
    *next++ = '\n';
    std::memcpy(next, index.digits + index.start, digits);
    next += digits;
    std::memcpy(next, " - ", 3);  // NOLINT(bugprone-not-null-terminated-result): output bytes, not a string
    std::memcpy(next + 3, text, length);
    next += 3 + length;
    if (!suffix.empty()) {
        std::memcpy(next, suffix.data(), suffix.size());
        next += suffix.size();
    }
    report.used += static_cast<std::size_t>(next - place);
    advanceindex(index);
}
