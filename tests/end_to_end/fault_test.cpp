// Faults of the program's surroundings, compared byte for byte: a folder
// or an unreadable file in place of the input, output that cannot be
// written, memory running out, random bytes.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "program_run.h"
#include "utf16.h"

#include "harness.h"

namespace postfix {

namespace {

// Faults of the surroundings: the file system, the output, the memory.

TEST(EndToEndFaultTest, DirectoryInPlaceOfTheFile) {
    const ProgramRun run =
        runprepared([](const std::filesystem::path& work) { std::filesystem::create_directory(work / "infix.txt"); });
    // A folder is no file that may be read, on every platform.
    EXPECT_EQ(BANNER, run.standardOutput);
    EXPECT_EQ("\nFATAL ERROR!\nFailed to open 'infix.txt'. ", run.standardError);
    EXPECT_EQ(100, run.exitCode);
}

TEST(EndToEndFaultTest, FileThatMayNotBeRead) {
#ifdef POSTFIX_COVERAGE
    GTEST_SKIP() << "a run as another user cannot write the coverage counters; make test runs it";
#endif
    std::vector<std::string> asUnprivileged;
    if (geteuid() == 0) {
        // Root reads any file: the program runs as the user nobody instead.
        if (throughlauncher() || access("/usr/bin/setpriv", X_OK) != 0) {
            GTEST_SKIP() << "running as root, and the program cannot be started as an unprivileged user here; a suite "
                            "run by any other user runs it";
        }
        asUnprivileged = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    const ProgramRun run = runprepared(
        [](const std::filesystem::path& work) {
            writebytes(work / "infix.txt", "1\na+b\n");
            chmod((work / "infix.txt").c_str(), 0);
            chmod(work.c_str(), 0755);
            chmod(work.parent_path().c_str(), 0755);
        },
        {}, asUnprivileged);
    EXPECT_EQ(BANNER, run.standardOutput);
    EXPECT_EQ("\nFATAL ERROR!\nFailed to open 'infix.txt'. ", run.standardError);
    EXPECT_EQ(100, run.exitCode);
}

TEST(EndToEndFaultTest, StandardOutputThatCannotBeWritten) {
    RunOptions toFullDevice;
    toFullDevice.standardOutputPath = "/dev/full";
    for (const std::string& input : {fixture("sample.txt"), fixture("count_zero.txt")}) {
        const ProgramRun run = runwith(input, toFullDevice);
        EXPECT_EQ("\nFATAL ERROR!\nCould not write the results to the standard output.", run.standardError);
        EXPECT_EQ(103, run.exitCode);
    }
    // A fatal problem with the file keeps its own exit code.
    const ProgramRun missing = runwith(std::nullopt, toFullDevice);
    EXPECT_EQ("\nFATAL ERROR!\nFailed to open 'infix.txt'. ", missing.standardError);
    EXPECT_EQ(100, missing.exitCode);
}

// Every way the program writes to standard output fails alike on a full
// device; a mistake on the command line writes nothing there and keeps its
// own exit code.
TEST(EndToEndFaultTest, EveryOutputIntoAFullDevice) {
    const std::string writeFailed = "\nFATAL ERROR!\nCould not write the results to the standard output.";
    const std::pair<std::vector<std::string>, ProgramRun> commands[] = {
        {{"--help"}, {"", writeFailed, 103, 0}},
        {{"-h"}, {"", writeFailed, 103, 0}},
        {{"--version"}, {"", writeFailed, 103, 0}},
        {{"--steps"}, {"", writeFailed, 103, 0}},
        {{"--steps", "-"}, {"", writeFailed, 103, 0}},
        {{"-x"}, {"", "postfix-generator: unknown option '-x'." + TRY_HELP, 2, 0}},
    };
    for (const auto& [arguments, expected] : commands) {
        const ScratchFolder inputs;
        RunOptions options;
        options.standardOutputPath = "/dev/full";
        options.standardInputPath = (inputs.path / "standard-input").string();
        writebytes(options.standardInputPath, fixture("sample.txt"));
        const ProgramRun run = runprepared(
            [](const std::filesystem::path& work) { writebytes(work / "infix.txt", fixture("sample.txt")); }, options,
            {}, arguments);
        EXPECT_EQ(expected.standardError, run.standardError) << testing::PrintToString(arguments);
        EXPECT_EQ(expected.exitCode, run.exitCode) << testing::PrintToString(arguments);
    }
}

// Standard output and standard error to one place, as 2>&1: what the run
// wrote before a fatal message comes before it, in the order written.
TEST(EndToEndFaultTest, BothStreamsToOnePlaceKeepTheirOrder) {
    RunOptions merged;
    merged.errorsWithOutput = true;
    const std::optional<std::string> inputs[] = {std::nullopt, std::string(), std::string("3\na+b\n"),
                                                 fixture("sample.txt")};
    for (const std::optional<std::string>& input : inputs) {
        const ProgramRun apart = runwith(input);
        const ProgramRun together = runwith(input, merged);
        EXPECT_EQ(apart.exitCode, together.exitCode);
        EXPECT_EQ(apart.standardOutput + apart.standardError, together.standardOutput);
        EXPECT_EQ("", together.standardError);
    }
}

TEST(EndToEndFaultTest, MemoryRunningOut) {
#ifdef POSTFIX_SANITIZED
    GTEST_SKIP() << "a sanitizer's own reservations do not fit under an address-space limit; make test runs it";
#endif
    if (throughlauncher()) {
        GTEST_SKIP() << "the address-space limit would fall on the launcher; the native suite runs it";
    }
    // 1.5 million expressions of 99 characters cannot be stored in 64 MiB.
    std::string expression;
    while (expression.size() < 99) {
        expression += "a+";
    }
    expression.resize(99);
    const int count = 1500000;
    std::string input = std::to_string(count) + "\n";
    input.reserve(input.size() + static_cast<std::size_t>(count) * 100);
    for (int index = 0; index < count; ++index) {
        input += expression;
        input += '\n';
    }
    RunOptions limited;
    limited.addressSpace = 64ULL << 20;
    const ProgramRun run = runwith(input, limited);
    EXPECT_EQ(BANNER, run.standardOutput);
    EXPECT_EQ("\nFATAL ERROR!\nOut of memory.", run.standardError);
    EXPECT_EQ(104, run.exitCode);
}

// Random bytes, with and without a count line in front: whatever the
// content, the run ends with one of its own outcomes.
TEST(EndToEndFaultTest, RandomBinaryBytes) {
    std::mt19937 generator(20261223);
    for (const std::string& front : {std::string(), std::string("300\n")}) {
        std::string input = front;
        for (int index = 0; index < 20000; ++index) {
            input += static_cast<char>(generator() & 0xFF);
        }
        const ProgramRun run = runwith(input);
        ASSERT_EQ(0U, run.standardOutput.rfind(BANNER, 0));
        if (run.exitCode == 0) {
            EXPECT_EQ("", run.standardError);
            EXPECT_NE(std::string::npos, run.standardOutput.find("\nInfix to Postfix Conversion Results:"));
        } else {
            EXPECT_TRUE(run.exitCode == 101 || run.exitCode == 102) << run.exitCode;
            EXPECT_EQ(0U, run.standardError.rfind("\nFATAL ERROR!\n", 0)) << run.standardError;
        }
    }
}

}  // namespace

}  // namespace postfix
