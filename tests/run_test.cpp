// The run: the count parser, and whole runs in process over temporary files.

#include "run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scratch.h"
#include "stream_bytes.h"

namespace postfix {

namespace {

// What one run leaves behind: the text of its two streams and the value runconversion returned.
struct RunResult {
    std::string output;
    std::string errors;
    int exitCode;
};

// Runs the conversion in process on a file holding `input`, or on a path
// where no file is.
RunResult runon(const std::string* input, const ConversionSettings& settings = {}) {
    const ScratchFolder scratch;
    const std::filesystem::path path = scratch.path / "infix.txt";
    // A null input leaves the path without a file, while an empty string creates a file of no
    // bytes; the two end in different exit codes, 100 and 101.
    if (input != nullptr) {
        // Binary mode keeps line ends as the test wrote them. The unnamed stream is destroyed at
        // the end of this statement, so the file is flushed and closed before the run opens it.
        std::ofstream(path, std::ios::binary) << *input;
    }
    std::FILE* output = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    const int exitCode = runconversion(path.string().c_str(), output, errors, settings);
    return {drainstream(output), drainstream(errors), exitCode};
}

// Every progress told, as "done/total".
void noteprogress(void* context, long long done, long long total) {
    std::string note = std::to_string(done);
    note += '/';
    note += std::to_string(total);
    // The context must be the address of exactly this vector type, as the cast is unchecked, and
    // the vector must outlive the run.
    static_cast<std::vector<std::string>*>(context)->push_back(note);
}

// `count` lines of `line` after the count line.
std::string fileof(int count, const std::string& line) {
    // No line feed is added after each line, so the caller puts it in: a count of 2 with "a\n"
    // gives "2\na\na\n".
    std::string file = std::to_string(count) + "\n";
    for (int index = 0; index < count; ++index) {
        file += line;
    }
    return file;
}

struct CountCase {
    const char* countLine;
    int count;
};

// googletest finds this overload through the argument's namespace. PrintToString quotes the text
// and escapes control characters, so a case such as "\r\v\f 12" stays legible in the test's
// output.
void PrintTo(const CountCase& count, std::ostream* stream) {
    *stream << testing::PrintToString(std::string(count.countLine));
}

class ParseCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(ParseCountTest, FollowsAtoi) {
    EXPECT_EQ(GetParam().count, parsecount(GetParam().countLine)) << GetParam().countLine;
}

// The cases skip leading white space, take at most one sign, then read digits up to the first
// other character: "0x10" gives 0 and "+-3" gives 0. Values beyond int stop at its limits. The
// lowest is written -2147483647 - 1 because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCountTest,
    testing::Values(CountCase{"4", 4}, CountCase{" 4 ", 4}, CountCase{"+4", 4}, CountCase{"4 expressions follow", 4},
                    CountCase{"4.7", 4}, CountCase{"1:", 1}, CountCase{"/5", 0}, CountCase{"9/", 9},
                    CountCase{"007", 7}, CountCase{"-0", 0}, CountCase{"0x10", 0}, CountCase{"four", 0},
                    CountCase{"", 0}, CountCase{"-", 0}, CountCase{"+-3", 0}, CountCase{"\r\v\f 12", 12},
                    CountCase{"\v-3", -3}, CountCase{" \t+7", 7}, CountCase{"\n\t-\t8", 0}, CountCase{"-12", -12},
                    CountCase{"2147483647", 2147483647}, CountCase{"2147483648", 2147483647},
                    CountCase{"99999999999999999999999999", 2147483647}, CountCase{"-2147483648", -2147483647 - 1},
                    CountCase{"-2147483649", -2147483647 - 1}, CountCase{"-000000000000000000000005", -5}));

TEST(RunConversionTest, ListsAndReportsEveryExpression) {
    // The count of 3 leaves the fourth line unread. The first expression is listed without its
    // blanks and in lower case, and the two bad expressions are reported in the output while the
    // exit code stays 0.
    const std::string input = "3\n  A+B*C\nab+*\n(a\nnever read\n";
    const RunResult run = runon(&input);
    EXPECT_EQ(std::string(BANNER) +
                  "Read 3 input strings:\n0 - a+b*c\n1 - ab+*\n2 - (a\nInfix to Postfix Conversion Results:\n"
                  "0 - abc*+\n1 - ab*+ ... NOT WELL-FORMED\n2 - Invalid Expression; Missing at least one ')' "
                  "parenthesis.",
              run.output);
    EXPECT_EQ("", run.errors);
    EXPECT_EQ(0, run.exitCode);
}

TEST(RunConversionTest, EndsEarlyWithTheFatalCaseOfTheFile) {
    const RunResult missing = runon(nullptr);
    EXPECT_EQ(BANNER, missing.output);
    EXPECT_EQ(100, missing.exitCode);
    // Only the start is compared, since the path that follows differs between runs.
    EXPECT_EQ(0U, missing.errors.rfind("\nFATAL ERROR!\nFailed to open '", 0)) << missing.errors;

    const std::string empty;
    const RunResult unreadable = runon(&empty);
    EXPECT_EQ(BANNER, unreadable.output);
    EXPECT_EQ(101, unreadable.exitCode);

    const std::string short_ = "3\na\n";
    const RunResult shortFile = runon(&short_);
    EXPECT_EQ(BANNER, shortFile.output);
    EXPECT_EQ(102, shortFile.exitCode);
    EXPECT_TRUE(shortFile.errors.ends_with("' is missing at line 3.")) << shortFile.errors;
}

// The progress is told for the reading, the listing and the converting:
// each PROGRESS_STEP expressions and at the end of each; the report is the
// same as without it.
TEST(RunConversionTest, TellsHowFarItHasCome) {
    // Five past a step makes each phase's end differ from its last full step. The three phases
    // share one scale, so the total is three times the count.
    const long long count = PROGRESS_STEP + 5;
    std::string total = "/";
    total += std::to_string(3 * count);
    const std::string input = fileof(static_cast<int>(count), "a+b\n");
    for (const bool steps : {false, true}) {
        std::vector<std::string> told;
        ConversionSettings settings;
        settings.steps = steps;
        settings.progress = {noteprogress, &told};
        const RunResult run = runon(&input, settings);
        // Without this the second run would add its notes to the same vector, which is compared
        // below.
        settings.progress = {};
        EXPECT_EQ(runon(&input, settings).output, run.output);
        // Reading tells at the step and at its end, listing at its end only, and converting at the
        // step and at its end.
        const std::vector<std::string> expected = {
            std::to_string(PROGRESS_STEP) + total, std::to_string(count) + total,
            std::to_string(2 * count) + total,     std::to_string(2 * count + PROGRESS_STEP) + total,
            std::to_string(3 * count) + total,
        };
        EXPECT_EQ(expected, told) << "steps " << steps;
    }
    // A file that ends early tells how far the reading came.
    std::vector<std::string> told;
    ConversionSettings settings;
    settings.progress = {noteprogress, &told};
    // The substr drops the count line that fileof wrote, four digits and a line feed, so that 9000
    // stands in its place. This relies on PROGRESS_STEP having four digits and being below 9000.
    const std::string shortFile = "9000\n" + fileof(PROGRESS_STEP, "a\n").substr(5);
    EXPECT_EQ(102, runon(&shortFile, settings).exitCode);
    // The total is 3 * 9000, from the count promised rather than the lines found, and no end of
    // reading is told when the file runs out.
    EXPECT_EQ(std::vector<std::string>{std::to_string(PROGRESS_STEP) + "/27000"}, told);
}

}  // namespace

}  // namespace postfix
