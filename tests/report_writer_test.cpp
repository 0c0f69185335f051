// The report writer: entries as bytes, the running index past every carry,
// and the stream's failure recorded.

#include "report_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "scratch.h"

namespace postfix {

namespace {

std::string written(ReportWriter& report) {
    flushreport(report);
    std::string bytes;
    std::rewind(report.stream);
    for (int character; (character = std::fgetc(report.stream)) != EOF;) {
        bytes += static_cast<char>(character);
    }
    return bytes;
}

TEST(ReportWriterTest, WritesTextNumbersAndEntries) {
    ReportWriter report = openreport(std::tmpfile());
    IndexText index = firstindex();
    writetext(report, "Read ");
    writenumber(report, -2147483648LL);
    writeentry(report, index, "ab+xyz", 3);
    writeentry(report, index, "", 0, " ... NOT WELL-FORMED");
    EXPECT_EQ("Read -2147483648\n0 - ab+\n1 -  ... NOT WELL-FORMED", written(report));
    EXPECT_FALSE(report.failed);
    std::fclose(report.stream);
}

// Every value of the type, at every distance from the buffer's end: the
// number is whole, after the text before it.
TEST(ReportWriterTest, NumbersAtTheExtremesOfTheirTypeAndTheBuffer) {
    for (const long long number : {std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), 0LL,
                                   -1LL, static_cast<long long>(std::numeric_limits<int>::min())}) {
        const std::string digits = std::to_string(number);
        for (std::size_t room = 0; room <= digits.size() + 1; ++room) {
            ReportWriter report = openreport(std::tmpfile());
            const std::string filler(REPORT_BUFFER_SIZE - room, '=');
            writetext(report, filler);
            writenumber(report, number);
            writetext(report, "|");
            EXPECT_EQ(filler + digits + "|", written(report)) << number << " with room for " << room;
            std::fclose(report.stream);
        }
    }
}

// The index text grows by a digit at each power of ten, the tenth digit
// among them.
TEST(ReportWriterTest, IndexGrowsToTenDigits) {
    ReportWriter report = openreport(std::tmpfile());
    IndexText index{};
    const std::string start = "\n999999998 - ";
    start.copy(index.text, start.size());
    index.length = start.size();
    writeentry(report, index, "a", 1);
    writeentry(report, index, "b", 1);
    writeentry(report, index, "c", 1);
    EXPECT_EQ("\n999999998 - a\n999999999 - b\n1000000000 - c", written(report));
    std::fclose(report.stream);
}

TEST(ReportWriterTest, IndexCountsUpThroughEveryCarry) {
    ReportWriter report = openreport(std::tmpfile());
    IndexText index = firstindex();
    std::string expected;
    for (int entry = 0; entry <= 100000; ++entry) {
        writeentry(report, index, "", 0);
        expected += '\n';
        expected += std::to_string(entry);
        expected += " - ";
    }
    EXPECT_EQ(expected, written(report));
    std::fclose(report.stream);
}

// An entry is gathered behind what the buffer holds wherever the room it
// reserves (its index copied whole, INDEX_ROOM bytes, then its text and
// suffix) is left, and after writing the buffer out where it is not: rooms
// around that reservation and around the entry's own size, which is less.
// (A writer that reserves less overruns its buffer: the sanitizer build
// shows it.)
TEST(ReportWriterTest, EntriesAtTheEndOfTheBuffer) {
    const std::string text(99, 'a');
    const std::string suffix = " ... NOT WELL-FORMED";
    const std::size_t entry = 1 + 1 + 3 + text.size() + suffix.size();  // "\n0 - " and the rest
    const std::size_t reserved = INDEX_ROOM + text.size() + suffix.size();
    for (const std::size_t room : {reserved + 1, reserved, reserved - 1, entry + 1, entry, entry - 1}) {
        ReportWriter report = openreport(std::tmpfile());
        IndexText index = firstindex();
        const std::string filler(REPORT_BUFFER_SIZE - room, '=');
        writetext(report, filler);
        writeentry(report, index, text.c_str(), text.size(), suffix);
        EXPECT_EQ(room >= reserved ? filler.size() + entry : entry, report.used) << "room for " << room;
        writeentry(report, index, "b", 1);
        std::string expected = filler;
        expected.append("\n0 - ").append(text).append(suffix).append("\n1 - b");
        EXPECT_EQ(expected, written(report)) << "room for " << room;
        std::fclose(report.stream);
    }
}

// What a caller writes at once must fit the buffer; a debug build checks it.
TEST(ReportWriterDeathTest, PiecesTooLargeForTheBufferStopADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "an optimised build does not check the sizes; a debug build runs it";
#endif
    ReportWriter report = openreport(std::tmpfile());
    IndexText index = firstindex();
    const std::string text(REPORT_BUFFER_SIZE - INDEX_ROOM - 5, 'a');
    writeentry(report, index, text.c_str(), text.size());
    writetext(report, std::string(REPORT_BUFFER_SIZE, 'b'));
    EXPECT_DEATH(writetext(report, std::string(REPORT_BUFFER_SIZE + 1, 'c')), "REPORT_BUFFER_SIZE");
    EXPECT_DEATH(writeentry(report, index, text.c_str(), text.size(), "+"), "REPORT_BUFFER_SIZE");
    std::fclose(report.stream);
}

TEST(ReportWriterTest, StreamThatFailsIsRecorded) {
    // A stream open for reading only: every write to it fails.
    const ScratchFolder scratch;
    const std::filesystem::path path = scratch.path / "read-only.txt";
    std::ofstream(path) << "x";
    std::FILE* readOnly = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(nullptr, readOnly);
    ReportWriter report = openreport(readOnly);
    writetext(report, "x");
    EXPECT_FALSE(report.failed);
    flushreport(report);
    EXPECT_TRUE(report.failed);
    std::fclose(readOnly);
}

}  // namespace

}  // namespace postfix
