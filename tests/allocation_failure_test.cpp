// Memory running out at every allocation, one at a time. The whole program
// is run again and again with its N-th allocation failing, for N = 1, 2, 3,
// ... until a run no longer reaches N, and every run must end in one of two
// ways: as if nothing had failed (a failure that the libraries absorb, such
// as a stream left without its buffer), or with exit 104 and its message
// after the banner and a prefix of the output. Each allocation also fails
// with every one after it, as when memory stays exhausted. In process, a
// failed run must leave no allocation and no open file behind it, and the
// next run must succeed. A file that cannot be opened
// for want of memory is that case too, never a missing file: the failing
// allocator reports ENOMEM as the C library does. The converter and the store are driven
// the same way in process, and must hold nothing afterwards that they did
// not hold before, and so must the C++ interface to the converter.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "conversion.h"
#include "conversion_steps.h"
#include "expression.h"
#include "expression_store.h"
#include "failing_allocator.h"
#include "fault_injection.h"
#include "program_run.h"
#include "run.h"
#include "scratch.h"
#include "stream_bytes.h"

namespace postfix {

namespace {

struct Outcome {
    ProgramRun run;
    std::size_t allocations;
};

// Runs the counting program with `arguments` in a folder holding `input` as
// infix.txt, and `standardInput` to read, with allocation `failing` made to
// fail (0: none), and with `onward` every one after it too.
Outcome runfailing(const std::string& input, std::size_t failing, bool onward,
                   const std::vector<std::string>& arguments = {}, const std::string& standardInput = {}) {
    const ScratchFolder scratch;
    const std::filesystem::path work = scratch.path / "work";
    std::filesystem::create_directory(work);
    writebytes(work / "infix.txt", input);
    const std::filesystem::path log = scratch.path / "allocations";
    RunOptions options;
    options.environment = {"POSTFIX_FAIL_ALLOCATION=" + std::to_string(failing) + (onward ? "+" : ""),
                           "POSTFIX_ALLOCATION_LOG=" + log.string()};
    if (!standardInput.empty()) {
        options.standardInputPath = (scratch.path / "standard-input").string();
        writebytes(options.standardInputPath, standardInput);
    }
    std::vector<std::string> command = {POSTFIX_FAILING_PROGRAM_PATH};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ProgramRun run = runprogram(command, work, options);
    const std::size_t allocations = std::strtoull(readbytes(log).c_str(), nullptr, 10);
    return {std::move(run), allocations};
}

std::string fatalmessage(FatalCase fatal, const std::string& inputPath = INPUT_FILE_NAME) {
    std::string message = fatalexit(fatal).format;
    const std::size_t name = message.find("%s");
    if (name != std::string::npos) {
        message.replace(name, 2, inputPath);
    }
    return message;
}

// How a run with a failed allocation may end: as if nothing had failed (a
// failure that the libraries absorb), or with exit 104 and its message on
// standard error, having written a prefix of the output, which for a
// conversion begins with the banner.
struct Ending {
    bool asWithout;
    bool outOfMemory;
};

Ending endingof(const ProgramRun& run, const ProgramRun& reference, bool bannerFirst) {
    const bool asWithout = run.exitCode == reference.exitCode && run.standardOutput == reference.standardOutput &&
                           run.standardError == reference.standardError;
    const bool outOfMemory = run.exitCode == fatalexit(FatalCase::OutOfMemory).exitCode &&
                             run.standardError == fatalmessage(FatalCase::OutOfMemory) &&
                             (!bannerFirst || run.standardOutput.starts_with(BANNER)) &&
                             reference.standardOutput.starts_with(run.standardOutput);
    return {asWithout, outOfMemory};
}

// Every allocation of the program's run failing in turn, alone and then
// with every one after it; returns a summary of the endings.
std::string expecteveryending(const std::string& input, const std::vector<std::string>& arguments,
                              const std::string& standardInput, bool bannerFirst) {
    const Outcome reference = runfailing(input, 0, false, arguments, standardInput);
    EXPECT_GT(reference.allocations, 0U) << "the counting allocator is not in the program";
    std::string summary;
    for (const bool onward : {false, true}) {
        std::map<std::string, int> endings;
        const std::size_t last = eachfailing([&](std::size_t failing) {
            const Outcome outcome = runfailing(input, failing, onward, arguments, standardInput);
            if (outcome.allocations < failing) {
                EXPECT_EQ(reference.run.standardOutput, outcome.run.standardOutput);
                return true;
            }
            const Ending ending = endingof(outcome.run, reference.run, bannerFirst);
            EXPECT_TRUE(ending.asWithout || ending.outOfMemory)
                << "allocation " << failing << (onward ? " and onward" : "") << " failing: exit "
                << outcome.run.exitCode << ", standard error " << testing::PrintToString(outcome.run.standardError)
                << ", standard output of " << outcome.run.standardOutput.size() << " bytes";
            ++endings[ending.asWithout ? "as without failure" : ending.outOfMemory ? "104" : "other"];
            return false;
        });
        EXPECT_EQ(reference.allocations + 1, last);
        summary += std::to_string(reference.allocations) + " allocations; N = 1 to " + std::to_string(last - 1) +
                   (onward ? " and onward" : "") + ":";
        for (const auto& [ending, runs] : endings) {
            summary += " " + ending + ": " + std::to_string(runs) + ";";
        }
        summary += "\n";
    }
    return summary;
}

struct FileCase {
    const char* name;
    std::string input;
};

void PrintTo(const FileCase& file, std::ostream* stream) {
    *stream << file.name;
}

class AllocationFailureRunTest : public testing::TestWithParam<FileCase> {};

// Each allocation failing alone, then each one failing with every one after
// it, as when memory stays exhausted.
TEST_P(AllocationFailureRunTest, EveryAllocationMayFail) {
    std::printf("%s: %s", GetParam().name, expecteveryending(GetParam().input, {}, {}, true).c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, AllocationFailureRunTest,
                         testing::Values(FileCase{"sample",
                                                  readbytes(std::filesystem::path(POSTFIX_FIXTURE_DIR) / "sample.txt")},
                                         FileCase{"report_cases", readbytes(std::filesystem::path(POSTFIX_FIXTURE_DIR) /
                                                                            "report_cases.txt")},
                                         FileCase{"short", "3\na+b\n"}),
                         [](const testing::TestParamInfo<FileCase>& param) { return std::string(param.param.name); });

// The command line's own allocations fail too: its arguments, the usage
// text, a mistake's message, a named file and standard input. A failure
// before the run starts writes nothing on standard output, and its message
// goes to standard error.
TEST(AllocationFailureCommandLineTest, EveryAllocationMayFail) {
    const std::string sample = readbytes(std::filesystem::path(POSTFIX_FIXTURE_DIR) / "sample.txt");
    const std::pair<std::vector<std::string>, std::string> commands[] = {
        {{"--steps", "infix.txt"}, ""}, {{"--help"}, ""}, {{"--version"}, ""}, {{"-x"}, ""}, {{"-"}, sample},
    };
    for (const auto& [arguments, standardInput] : commands) {
        std::printf("%s: %s", testing::PrintToString(arguments).c_str(),
                    expecteveryending(sample, arguments, standardInput, false).c_str());
    }
}

// The descriptors this process holds open.
long opendescriptors() {
    long count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count - 1;  // the one that the listing itself holds
}

struct InProcessRun {
    std::string output;
    std::string errors;
    int exitCode;
    std::size_t allocations;  // asked for by the run, failed ones included
};

// The whole run in this process over `inputPath`, or over a stream opened on
// it where `asStream` (as for standard input), with allocation `failing`
// from the start of the run made to fail (0: none), and with `onward` every
// one after it.
InProcessRun runinprocess(const std::string& inputPath, bool asStream, std::size_t failing, bool onward) {
    std::FILE* output = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    ConversionSettings settings;
    if (asStream) {
        settings.input = std::fopen(inputPath.c_str(), "rb");
        EXPECT_NE(nullptr, settings.input) << inputPath;
    }
    const std::size_t countBefore = allocationcount();
    failallocation(failing, onward);
    const int exitCode = runconversion(inputPath.c_str(), output, errors, settings);
    failallocation(0);
    const std::size_t allocations = allocationcount() - countBefore;
    return {drainstream(output), drainstream(errors), exitCode, allocations};
}

// In process, where nothing that a failed run leaves behind is cleaned up
// by the process's end: every failed run must have released every
// allocation and closed every file it took, the stream it was given among
// them, and the next run must give the whole outcome again.
void expectnothingleft(const std::string& inputPath, bool asStream) {
    const InProcessRun reference = runinprocess(inputPath, asStream, 0, false);
    for (const bool onward : {false, true}) {
        eachfailing([&](std::size_t failing) {
            const std::string attempt = inputPath + (asStream ? " as a stream" : "") + ", allocation " +
                                        std::to_string(failing) + (onward ? " and onward" : "");
            const long liveBefore = liveallocations();
            const long descriptorsBefore = opendescriptors();
            bool completed = false;
            {
                const InProcessRun run = runinprocess(inputPath, asStream, failing, onward);
                const bool asWithout = run.exitCode == reference.exitCode && run.output == reference.output &&
                                       run.errors == reference.errors;
                const bool outOfMemory = run.exitCode == fatalexit(FatalCase::OutOfMemory).exitCode &&
                                         run.errors == fatalmessage(FatalCase::OutOfMemory) &&
                                         run.output.starts_with(BANNER) && reference.output.starts_with(run.output);
                EXPECT_TRUE(asWithout || outOfMemory)
                    << attempt << ": exit " << run.exitCode << ", errors " << testing::PrintToString(run.errors);
                completed = run.allocations < failing;
                EXPECT_TRUE(!completed || asWithout) << attempt;
            }
            // What the run returned is gone: what remains is what it left.
            EXPECT_EQ(liveBefore, liveallocations()) << attempt;
            EXPECT_EQ(descriptorsBefore, opendescriptors()) << attempt;
            const InProcessRun again = runinprocess(inputPath, asStream, 0, false);
            EXPECT_EQ(reference.output, again.output) << "the run after " << attempt;
            EXPECT_EQ(reference.errors, again.errors) << "the run after " << attempt;
            EXPECT_EQ(reference.exitCode, again.exitCode) << "the run after " << attempt;
            return completed;
        });
    }
}

TEST_P(AllocationFailureRunTest, FailedRunsInProcessLeaveNothingBehind) {
    const ScratchFolder scratch;
    const std::string inputPath = (scratch.path / INPUT_FILE_NAME).string();
    writebytes(inputPath, GetParam().input);
    expectnothingleft(inputPath, false);
    expectnothingleft(inputPath, true);
}

// The roads that end before a line is read: a folder refused, a file
// missing, and a stream to read (standard input) whose first allocation
// fails, which the run must close all the same.
TEST(AllocationFailureRoadTest, FailedRunsInProcessLeaveNothingBehind) {
    const ScratchFolder scratch;
    const std::filesystem::path folder = scratch.path / "folder";
    std::filesystem::create_directory(folder);
    expectnothingleft(folder.string(), false);
    expectnothingleft((scratch.path / "missing.txt").string(), false);
    const std::filesystem::path empty = scratch.path / "empty.txt";
    writebytes(empty, "");
    expectnothingleft(empty.string(), true);
    const InProcessRun refused = runinprocess(folder.string(), false, 0, false);
    EXPECT_EQ(fatalexit(FatalCase::OpenFailed).exitCode, refused.exitCode);
    EXPECT_EQ(fatalmessage(FatalCase::OpenFailed, folder.string()), refused.errors);
}

const char* const EXPRESSIONS[] = {
    "a+b*c",
    "((a+b)*(c-d))/e",
    "a^b^c^d",
    "(a+b",
    "a+(b*c",
    "a+b)",
    "a b+c",
    "",
    "a%b",
    "()",
    "a+b*c-d/e^f^g*(h-i)+j*k-l/m^n+o*p-q/r^s+t*u-v/w^x+y*z-a/b^c+d*e-f/g^h+i*j-k/l^m+n*o-p/q^r+s*t-u",
};

// The converter, with each of its allocations failing in turn: a failed call
// throws std::bad_alloc, holds nothing and leaves the slot's earlier text.
TEST(AllocationFailureConverterTest, ReleasesEverythingWhenAPushFails) {
    for (const bool onward : {false, true}) {
        for (const char* expression : EXPRESSIONS) {
            char expected[LINE_CAPACITY] = "xy";
            const char* expectedResult = reversepolish(expected, expression);
            eachfailing([&](std::size_t failing) {
                char resultSlot[LINE_CAPACITY] = "xy";
                const long liveBefore = liveallocations();
                const std::size_t countBefore = allocationcount();
                bool thrown = false;
                const char* result = nullptr;
                failallocation(failing, onward);
                try {
                    result = reversepolish(resultSlot, expression);
                } catch (const std::bad_alloc&) {
                    thrown = true;
                }
                failallocation(0);
                EXPECT_EQ(liveBefore, liveallocations()) << expression << ", allocation " << failing << " failing";
                if (thrown) {
                    EXPECT_STREQ("xy", resultSlot) << expression << ", allocation " << failing << " failing";
                    return false;
                }
                EXPECT_LT(allocationcount() - countBefore, failing) << expression;
                EXPECT_STREQ(expected, resultSlot) << expression;
                EXPECT_EQ(expectedResult == nullptr, result == nullptr) << expression;
                return true;
            });
        }
    }
}

// Calls `convert(expression)` with each of its allocations failing in turn,
// alone and with every one after it: a failed call throws std::bad_alloc and
// holds nothing; one that completes gives what it gives without failures,
// as `same` compares them.
template <typename Convert, typename Same>
void expectexceptionsafe(const std::string& expression, Convert convert, Same same) {
    const auto expected = convert(expression);
    for (const bool onward : {false, true}) {
        eachfailing([&](std::size_t failing) {
            const long liveBefore = liveallocations();
            const std::size_t countBefore = allocationcount();
            std::optional<std::remove_const_t<decltype(expected)>> result;
            failallocation(failing, onward);
            try {
                result = convert(expression);
            } catch (const std::bad_alloc&) {
            }
            failallocation(0);
            if (!result.has_value()) {
                EXPECT_EQ(liveBefore, liveallocations()) << expression << ", allocation " << failing << " failing";
                return false;
            }
            EXPECT_LT(allocationcount() - countBefore, failing) << expression;
            same(expected, *result);
            return true;
        });
    }
}

// The C++ interface, and the steps as data, with each of their allocations
// failing in turn.
TEST(AllocationFailureConverterTest, InterfaceIsExceptionSafe) {
    std::vector<std::string> expressions(std::begin(EXPRESSIONS), std::end(EXPRESSIONS));
    expressions.push_back(std::string(300, '(') + "a" + std::string(300, ')'));
    expressions.push_back(std::string(200, 'a') + std::string("\0b", 2));
    for (const std::string& expression : expressions) {
        expectexceptionsafe(expression, convertexpression,
                            [&expression](const Conversion& expected, const Conversion& got) {
                                EXPECT_EQ(expected.postfix, got.postfix) << expression;
                                EXPECT_EQ(expected.error, got.error) << expression;
                                EXPECT_EQ(expected.errorPosition, got.errorPosition) << expression;
                            });
        expectexceptionsafe(
            expression, convertsteps, [&expression](const ConversionSteps& expected, const ConversionSteps& got) {
                EXPECT_EQ(expected.steps.size(), got.steps.size()) << expression;
                EXPECT_EQ(stepaction(expected, expected.steps.size() - 1), stepaction(got, got.steps.size() - 1))
                    << expression;
                EXPECT_EQ(expected.rank.size(), got.rank.size()) << expression;
                EXPECT_EQ(rankverdict(expected), rankverdict(got)) << expression;
            });
    }
}

TEST(AllocationFailureConverterTest, RankTestAllocatesNothing) {
    const std::size_t countBefore = allocationcount();
    failallocation(1);
    EXPECT_TRUE(findrank("abc*+"));
    EXPECT_FALSE(findrank("ab*+"));
    failallocation(0);
    EXPECT_EQ(countBefore, allocationcount());
}

// A store that runs out keeps every expression stored before, and takes
// the next one once memory is there again.
TEST(AllocationFailureStoreTest, KeepsWhatWasStoredAndStoresAgain) {
    const std::string expression(99, 'x');
    const std::size_t perChunk = EXPRESSION_CHUNK_SIZE / storedsize(expression.size());
    for (std::size_t failing = 1; failing <= 4; ++failing) {
        const long liveBefore = liveallocations();
        {
            ExpressionStore store;
            storeexpression(store, "a+b", 3);
            std::size_t stored = 1;
            failallocation(failing);
            try {
                for (; stored < 3 * perChunk; ++stored) {
                    storeexpression(store, expression.c_str(), expression.size());
                }
            } catch (const std::bad_alloc&) {
            }
            failallocation(0);
            EXPECT_LT(stored, 3 * perChunk) << "allocation " << failing << " never failed";
            storeexpression(store, "c*d", 3);
            std::size_t visited = 0;
            visitexpressions(store, [&visited, stored](const char* text, std::size_t length) {
                const std::string expected = visited == 0 ? "a+b" : visited == stored ? "c*d" : std::string(99, 'x');
                EXPECT_EQ(expected, std::string(text, length)) << "expression " << visited;
                ++visited;
                return true;
            });
            EXPECT_EQ(stored + 1, visited);
        }
        EXPECT_EQ(liveBefore, liveallocations()) << "allocation " << failing << " failing";
    }
}

}  // namespace

}  // namespace postfix
