// The report writer: entries as bytes, the running index past every carry,
// and the stream's failure recorded.

#include "report_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "scratch.h"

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

// An entry that ends one byte before the buffer's end, exactly at it, and one
// byte past it (which then starts the next buffer).
TEST(ReportWriterTest, EntriesAtTheEndOfTheBuffer) {
    const std::string text(99, 'a');
    const std::string suffix = " ... NOT WELL-FORMED";
    const std::size_t entry = 1 + 1 + 3 + text.size() + suffix.size();  // "\n0 - " and the rest
    for (const std::size_t room : {entry + 1, entry, entry - 1}) {
        ReportWriter report = openreport(std::tmpfile());
        IndexText index = firstindex();
        const std::string filler(REPORT_BUFFER_SIZE - room, '=');
        writetext(report, filler);
        writeentry(report, index, text.c_str(), text.size(), suffix);
        writeentry(report, index, "b", 1);
        EXPECT_EQ(filler + "\n0 - " + text + suffix + "\n1 - b", written(report)) << "room for " << room;
        std::fclose(report.stream);
    }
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
