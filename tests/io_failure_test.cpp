// Reads and writes that fail partway, as a disk or a pipe fails: the input
// and the output are glibc cookie streams; the input delivers what it holds
// in chunks of varying size, and each fails from a chosen call on. Every call is made
// to fail in turn, for reports larger than the writer's buffer and inputs
// larger than the reader's block.

#include <gtest/gtest.h>

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "expression.h"
#include "fault_injection.h"
#include "line_model.h"
#include "line_reader.h"
#include "report_writer.h"
#include "run.h"
#include "scratch.h"
#include "stream_bytes.h"
#include "utf16.h"

namespace postfix {

namespace {

// A stream's far end: the bytes to deliver or those received, the calls
// made so far, and the call from which every call fails (0: none).
struct FarEnd {
    std::string bytes;
    std::size_t delivered = 0;
    std::size_t calls = 0;
    std::size_t failingCall = 0;
    int failure = EIO;     // the errno of a failing call
    int laterFailure = 0;  // that of the calls after the first to fail, where not the same
    std::mt19937 chunks{20261223};
};

bool failsnow(FarEnd& end) {
    ++end.calls;
    return end.failingCall != 0 && end.calls >= end.failingCall;
}

// At most a few thousand bytes a call, sometimes a single one.
std::size_t chunkof(FarEnd& end, std::size_t size) {
    const std::size_t chunk = std::uniform_int_distribution<std::size_t>(0, 9)(end.chunks) == 0
                                  ? 1
                                  : std::uniform_int_distribution<std::size_t>(1, 5000)(end.chunks);
    return std::min(size, chunk);
}

ssize_t readchunk(void* cookie, char* buffer, std::size_t size) {
    FarEnd& end = *static_cast<FarEnd*>(cookie);
    if (failsnow(end)) {
        return -1;
    }
    const std::size_t taken = chunkof(end, std::min(size, end.bytes.size() - end.delivered));
    std::copy_n(end.bytes.data() + end.delivered, taken, buffer);
    end.delivered += taken;
    return static_cast<ssize_t>(taken);
}

// A stream of glibc's takes a short write for a failure: the failing call
// writes part of what it is given, and every call after it fails. A stream
// that runs out of memory fails whole, with ENOMEM.
ssize_t writechunk(void* cookie, const char* buffer, std::size_t size) {
    FarEnd& end = *static_cast<FarEnd*>(cookie);
    const bool first = end.calls + 1 == end.failingCall;
    if (failsnow(end)) {
        if (!first || size < 2 || end.failure == ENOMEM) {
            errno = !first && end.laterFailure != 0 ? end.laterFailure : end.failure;
            return -1;
        }
        size = chunkof(end, size - 1);
    }
    end.bytes.append(buffer, size);
    return static_cast<ssize_t>(size);
}

std::FILE* inputstream(FarEnd& end) {
    return fopencookie(&end, "r", cookie_io_functions_t{readchunk, nullptr, nullptr, nullptr});
}

std::FILE* outputstream(FarEnd& end) {
    return fopencookie(&end, "w", cookie_io_functions_t{nullptr, writechunk, nullptr, nullptr});
}

// Lines of every kind the reader treats apart, over several blocks.
std::string manylines() {
    std::string file =
        "\xEF\xBB\xBF"
        "9000\r\n";
    for (int line = 0; file.size() < 3 * INPUT_BLOCK_SIZE; ++line) {
        switch (line % 6) {
            case 0:
                file += "  A+B*C\r\n";
                break;
            case 1:
                file += std::string(static_cast<std::size_t>(90 + line % 20), 'x') + "\n";
                break;
            case 2:
                file += std::string("a\0b\n", 4);
                break;
            case 3:
                file += "c\rd\r\r\n";
                break;
            case 4:
                file += "\n";
                break;
            default:
                file += "(p-q)^r\n";
                break;
        }
    }
    return file + "last";
}

// A read that fails stops the reading there: every line that could be had
// without the failed read is returned as the model reads it, and from the
// line that needed it on, every read returns null. A UTF-16 file is read as
// its UTF-8 twin would be, failing where the text delivered ends: its text
// here is ASCII, two bytes a character after the two of its mark.
TEST(ReadFailureTest, EveryReadMayFail) {
    struct FailingFile {
        std::string bytes;
        std::string text;  // what the model reads
        std::size_t unit;  // the file's bytes a character of the text
        std::size_t mark;  // the bytes of the mark in front
    };
    const std::string twin = manylines().substr(3);
    const FailingFile files[] = {
        {"3\na+b\nc\n(d", "3\na+b\nc\n(d", 1, 0},
        {manylines(), manylines(), 1, 0},
        {*utf16of(twin, true), twin, 2, 2},
    };
    for (const FailingFile& file : files) {
        const std::vector<ModelLine> lines = modelfile(file.text, LINE_CAPACITY - 1);
        eachfailing([&](std::size_t failing) {
            FarEnd end{file.bytes};
            end.failingCall = failing;
            InputFile input = attachinput(inputstream(end));
            char lineBuffer[LINE_CAPACITY];
            std::size_t read = 0;
            for (; read < lines.size(); ++read) {
                const char* line = mfgets(lineBuffer, LINE_CAPACITY, &input);
                // The text's bytes that the reads delivered before the failure.
                const std::size_t delivered = end.delivered > file.mark ? (end.delivered - file.mark) / file.unit : 0;
                const std::size_t available = end.calls >= failing ? delivered : file.text.size() + 1;
                if (lines[read].needed > available) {
                    EXPECT_EQ(nullptr, line) << "read call " << failing << " failing, line " << read;
                    break;
                }
                EXPECT_NE(nullptr, line) << "read call " << failing << " failing, line " << read;
                if (line == nullptr) {
                    break;
                }
                EXPECT_EQ(lines[read].text, std::string(line)) << "read call " << failing << " failing, line " << read;
            }
            EXPECT_EQ(nullptr, mfgets(lineBuffer, LINE_CAPACITY, &input)) << "read call " << failing << " failing";
            EXPECT_EQ(nullptr, mfgets(lineBuffer, LINE_CAPACITY, &input)) << "read call " << failing << " failing";
            const bool failed = end.calls >= failing;
            closeinput(input);
            if (!failed) {
                EXPECT_EQ(lines.size(), read);
            }
            return !failed || testing::Test::HasFailure();
        });
    }
}

// A writer whose stream fails keeps its buffer within bounds, records the
// failure, and the stream has received a prefix of the output.
TEST(WriteFailureTest, EveryWriteMayFail) {
    const std::string text(99, 'w');
    std::string expected;
    for (int entry = 0; entry < 20000; ++entry) {
        expected += '\n';
        expected += std::to_string(entry);
        expected += " - ";
        expected += text;
    }
    eachfailing([&](std::size_t failing) {
        FarEnd end;
        end.failingCall = failing;
        std::FILE* stream = outputstream(end);
        ReportWriter report = openreport(stream);
        IndexText index = firstindex();
        for (int entry = 0; entry < 20000; ++entry) {
            writeentry(report, index, text.c_str(), text.size());
            EXPECT_LE(report.used, REPORT_BUFFER_SIZE) << "write call " << failing << " failing, entry " << entry;
        }
        flushreport(report);
        EXPECT_EQ(0U, report.used);
        const bool failed = end.calls >= failing;
        EXPECT_EQ(failed, report.failed) << "write call " << failing << " failing";
        std::fclose(stream);
        EXPECT_TRUE(expected.starts_with(end.bytes)) << "write call " << failing << " failing";
        if (!failed) {
            EXPECT_EQ(expected, end.bytes);
        }
        return !failed || testing::Test::HasFatalFailure();
    });
}

// A whole run whose standard output fails at each write in turn ends with
// exit 103 and its message, having written a prefix of the report; with 104
// and its message where the output ran out of memory (a stream kept in
// memory, as the page's).
TEST(WriteFailureTest, RunEndsWith103WhereverTheOutputFails) {
    const ScratchFolder scratch;
    const std::string inputPath = (scratch.path / INPUT_FILE_NAME).string();
    std::string input = "20000\n";
    for (int line = 0; line < 20000; ++line) {
        input += line % 2 == 0 ? "(a+b)*c^d^e-f/g\n" : "a+b)\n";
    }
    std::FILE* file = std::fopen(inputPath.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(input.data(), 1, input.size(), file);
    std::fclose(file);

    FarEnd whole;
    std::FILE* complete = outputstream(whole);
    ASSERT_EQ(0, runconversion(inputPath.c_str(), complete, std::tmpfile()));
    std::fclose(complete);
    ASSERT_GT(whole.bytes.size(), 4 * REPORT_BUFFER_SIZE);

    for (const int failure : {EIO, ENOMEM}) {
        const FatalExit& writeFailed = fatalexit(failure == ENOMEM ? FatalCase::OutOfMemory : FatalCase::WriteFailed);
        eachfailing([&](std::size_t failing) {
            FarEnd end;
            end.failingCall = failing;
            end.failure = failure;
            std::FILE* output = outputstream(end);
            std::FILE* errors = std::tmpfile();
            const int exitCode = runconversion(inputPath.c_str(), output, errors);
            std::fclose(output);
            const bool failed = end.calls >= failing;
            if (!failed) {
                EXPECT_EQ(0, exitCode);
                EXPECT_EQ(whole.bytes, end.bytes);
                EXPECT_EQ("", drainstream(errors));
                return true;
            }
            EXPECT_EQ(writeFailed.exitCode, exitCode) << "write call " << failing << " failing";
            EXPECT_EQ(writeFailed.format, drainstream(errors)) << "write call " << failing << " failing";
            EXPECT_TRUE(whole.bytes.starts_with(end.bytes)) << "write call " << failing << " failing";
            return false;
        });
    }
}

// A write that fails without a word of why is no want of memory, whatever
// an earlier call left in errno.
TEST(WriteFailureTest, OnlyTheFailingWriteSaysWhy) {
    for (const bool failureSaysWhy : {false, true}) {
        FarEnd end;
        end.failingCall = 1;
        end.failure = failureSaysWhy ? ENOMEM : EIO;
        std::FILE* stream = outputstream(end);
        ReportWriter report = openreport(stream);
        writetext(report, "several bytes");
        errno = failureSaysWhy ? 0 : ENOMEM;
        flushreport(report);
        EXPECT_TRUE(report.failed);
        EXPECT_EQ(failureSaysWhy, report.outOfMemory);
        std::fclose(stream);
    }
}

// Memory that ran out once is still the cause when a later flush fails for
// another reason, so that the run ends with 104 and its message, not 103.
TEST(WriteFailureTest, AWantOfMemoryOutlivesLaterFailures) {
    FarEnd end;
    end.failingCall = 1;
    end.failure = ENOMEM;
    end.laterFailure = EIO;
    std::FILE* stream = outputstream(end);
    ReportWriter report = openreport(stream);
    writetext(report, "several bytes");
    flushreport(report);
    ASSERT_TRUE(report.outOfMemory);
    writetext(report, "and more");
    flushreport(report);
    EXPECT_TRUE(report.failed);
    EXPECT_TRUE(report.outOfMemory);
    std::fclose(stream);
}

// A whole run whose input fails at each read in turn ends as the lines read
// before the failure allow: the whole report, or the message of the first
// line that could not be read, naming the input as given. The same holds for
// the text saved as UTF-16, which gives the same report.
TEST(ReadFailureTest, RunEndsWithTheLineThatCouldNotBeRead) {
    std::string input = "3000\n";
    for (int line = 0; line < 3000; ++line) {
        input += line % 2 == 0 ? "(a+b)*c^d^e-f/g\r\n" : std::string(120, 'x') + "\n";
    }
    FarEnd whole{input};
    ConversionSettings settings;
    settings.input = inputstream(whole);
    std::FILE* completeOutput = std::tmpfile();
    ASSERT_EQ(0, runconversion("given-name", completeOutput, std::tmpfile(), settings));
    const std::string complete = drainstream(completeOutput);
    for (const std::string& file : {input, *utf16of(input, false)}) {
        eachfailing([&](std::size_t failing) {
            FarEnd end{file};
            end.failingCall = failing;
            settings.input = inputstream(end);
            std::FILE* output = std::tmpfile();
            std::FILE* errors = std::tmpfile();
            const int exitCode = runconversion("given-name", output, errors, settings);
            const std::string report = drainstream(output);
            const std::string message = drainstream(errors);
            // A read that fails past the lines the count announces is never
            // seen by the run.
            if (exitCode == 0) {
                EXPECT_TRUE(report == complete) << "read call " << failing << " failing";
                EXPECT_EQ("", message);
            } else {
                EXPECT_TRUE(exitCode == 101 || exitCode == 102)
                    << "read call " << failing << " failing: exit " << exitCode;
                EXPECT_NE(std::string::npos, message.find("'given-name'")) << message;
                EXPECT_TRUE(report == BANNER) << "read call " << failing << " failing";
            }
            if (end.calls < failing) {
                EXPECT_EQ(0, exitCode);
                return true;
            }
            return testing::Test::HasFailure();
        });
    }
}

}  // namespace

}  // namespace postfix
