// The program's command line, compared byte for byte: the usage and
// version texts, mistakes, a named file, standard input, names beyond ASCII
// and --steps.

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

// The command line.

// The usage text as the README shows it: the block that begins with its
// first line.
std::string readmeusage() {
    // Read at run time from the path that the build defines, so an edit of the README alone can
    // make the help test fail.
    const std::string readme = readbytes(POSTFIX_README_PATH);
    const std::size_t start = readme.find("Usage: postfix-generator");
    const std::size_t end = readme.find("```", start);
    // The block runs up to its closing fence and keeps the line feed before it, so the program's
    // text must end with one too. If either mark is missing the result is empty, which the caller
    // checks for.
    return start == std::string::npos || end == std::string::npos ? std::string() : readme.substr(start, end - start);
}

// The input file is there and valid, yet the output must be the usage text alone: asking for help
// converts nothing and prints no banner.
TEST(EndToEndCommandLineTest, HelpIsTheReadmesUsageText) {
    const std::string usage = readmeusage();
    ASSERT_FALSE(usage.empty()) << "the README shows no usage text";
    for (const char* help : {"--help", "-h"}) {
        const ProgramRun run = runarguments({help}, {{"infix.txt", "1\na\n"}});
        EXPECT_EQ(usage, run.standardOutput) << help;
        EXPECT_EQ("", run.standardError) << help;
        EXPECT_EQ(0, run.exitCode) << help;
    }
}

TEST(EndToEndCommandLineTest, VersionIsProjectVersion) {
    const ProgramRun run = runarguments({"--version"});
    // The literals are joined by the compiler, so POSTFIX_VERSION must be defined as a quoted
    // string.
    EXPECT_EQ("postfix-generator " POSTFIX_VERSION "\n", run.standardOutput);
    EXPECT_EQ("", run.standardError);
    EXPECT_EQ(0, run.exitCode);
}

// Arguments are judged from the left and the first mistake is the one told, so "-x" before
// "--help" is still an error. After "--" a word is a file name even with a hyphen in front, and
// "-" counts as a file, so "-x" is then the second one.
TEST(EndToEndCommandLineTest, MistakesAreOneLineAndExitTwo) {
    const std::pair<std::vector<std::string>, std::string> mistakes[] = {
        {{"-x"}, "unknown option '-x'."},
        {{"--stepz"}, "unknown option '--stepz'."},
        {{"--steps=yes"}, "option '--steps' takes no value."},
        {{"--help=me"}, "option '--help' takes no value."},
        {{"a.txt", "b.txt"}, "a second file 'b.txt' after 'a.txt'."},
        {{"--steps", "-", "--", "-x"}, "a second file '-x' after '-'."},
        {{"-x", "--help"}, "unknown option '-x'."},
    };
    for (const auto& [arguments, what] : mistakes) {
        // A good infix.txt is supplied, so the exit code 2 and the empty output can only come from
        // the arguments.
        const ProgramRun run = runarguments(arguments, {{"infix.txt", "1\na\n"}});
        EXPECT_EQ("", run.standardOutput) << what;
        EXPECT_EQ(std::string("postfix-generator: ").append(what).append(TRY_HELP), run.standardError);
        EXPECT_EQ(2, run.exitCode) << what;
    }
}

// A file named on the command line is read in place of infix.txt, and the
// messages name it as it was given.
TEST(EndToEndCommandLineTest, NamedFileIsReadAndNamed) {
    // The infix.txt here is a decoy whose text would show in the report if it were read. "-x" and
    // "--help" are real files, reachable only after a "--".
    const std::vector<std::pair<std::string, std::string>> files = {{"infix.txt", "1\nnot this one\n"},
                                                                    {"other.txt", fixture("sample.txt")},
                                                                    {"-x", fixture("sample.txt")},
                                                                    {"--help", fixture("sample.txt")},
                                                                    {"short.txt", "3\na\n"}};
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"other.txt"}, {"--", "-x"}, {"--", "--help"}, {"--", "other.txt"}, {"other.txt", "--"}}) {
        const ProgramRun run = runarguments(arguments, files);
        EXPECT_EQ(BANNER + SAMPLE_REPORT, run.standardOutput) << arguments.back();
        EXPECT_EQ("", run.standardError) << arguments.back();
        EXPECT_EQ(0, run.exitCode) << arguments.back();
    }
    // The banner is printed before the file is opened, so it appears even when the opening fails.
    const ProgramRun missing = runarguments({"missing.txt"}, files);
    EXPECT_EQ(BANNER, missing.standardOutput);
    EXPECT_EQ("\nFATAL ERROR!\nFailed to open 'missing.txt'. ", missing.standardError);
    EXPECT_EQ(100, missing.exitCode);
    const ProgramRun shortFile = runarguments({"short.txt"}, files);
    EXPECT_EQ("\nFATAL ERROR!\nSome data from the input file 'short.txt' is missing at line 3.",
              shortFile.standardError);
    EXPECT_EQ(102, shortFile.exitCode);
}

TEST(EndToEndCommandLineTest, HyphenReadsStandardInput) {
    // The decoy infix.txt shows that a hyphen leaves the default file alone. The input's different
    // line ends must not show: the report is the same as for sample.txt.
    const ProgramRun run = runarguments({"-"}, {{"infix.txt", "1\nnot this one\n"}}, fixture("crlf_lines.txt"));
    EXPECT_EQ(BANNER + SAMPLE_REPORT, run.standardOutput);
    EXPECT_EQ("", run.standardError);
    EXPECT_EQ(0, run.exitCode);
    const ProgramRun utf16 = runarguments({"-"}, {}, utf16of(fixture("sample.txt"), false));
    EXPECT_EQ(BANNER + SAMPLE_REPORT, utf16.standardOutput);
    const ProgramRun empty = runarguments({"-"}, {}, std::string());
    EXPECT_EQ("\nFATAL ERROR!\nCould not read line 1 of the input file '-'.", empty.standardError);
    EXPECT_EQ(101, empty.exitCode);
}

// Standard input is read as bytes, as a file is, where the platform would
// read it as text: a Ctrl-Z is an ordinary byte, not the end of the input,
// and a carriage return and line feed inside a UTF-16 unit (U+0A0D, in
// little-endian order) stay two bytes of that unit.
TEST(EndToEndCommandLineTest, StandardInputIsReadAsBytes) {
    // The literal is split after \x1A because a b right behind it would be read as one more
    // hexadecimal digit. The count of 3 ends the reading before the fourth line, and the lone
    // carriage return in "c\rd" ends no line.
    const ProgramRun controlZ = runarguments({"-"}, {},
                                             "3\r\na\x1A"
                                             "b\r\n\x1A\r\nc\rd\r\nnever read\n");
    EXPECT_EQ(BANNER +
                  "Read 3 input strings:\n0 - a\x1A"
                  "b\n1 - \x1A\n2 - c\rd\nInfix to Postfix Conversion Results:\n0 - Invalid Expression; Token "
                  "not recognized.\n1 - Invalid Expression; Token not recognized.\n2 - Invalid Expression; Token not "
                  "recognized.",
              controlZ.standardOutput);
    // Expressions that do not convert are results, not failures of the run, so the exit code stays
    // 0.
    EXPECT_EQ(0, controlZ.exitCode);
    // The byte order mark of little-endian UTF-16, matched by the false handed to appendunit
    // below. U+0A0D then becomes the bytes 0D 0A; folding them into one would shift every unit
    // after them by a byte.
    std::string unit = "\xFF\xFE";
    for (const std::uint32_t character :
         std::initializer_list<std::uint32_t>{'2', '\r', '\n', 0x0A0D, '\n', 'a', 0x0A0D, 'b', '\r', '\n'}) {
        appendunit(unit, character, false);
    }
    const ProgramRun utf16 = runarguments({"-"}, {}, unit);
    // U+0A0D comes out in UTF-8 as E0 A8 8D, inside its line and without splitting it.
    EXPECT_EQ(BANNER +
                  "Read 2 input strings:\n0 - \xE0\xA8\x8D\n1 - a\xE0\xA8\x8D"
                  "b\nInfix to Postfix Conversion Results:\n0 - Invalid Expression; Token not recognized.\n1 - "
                  "Invalid Expression; Token not recognized.",
              utf16.standardOutput);
    EXPECT_EQ(0, utf16.exitCode);
}

// Names beyond ASCII, which Windows hands over in UTF-16: the file opens,
// and the messages name it in UTF-8.
TEST(EndToEndCommandLineTest, FileNamesBeyondAscii) {
    // Names in Latin, Cyrillic and Chinese letters, which take two or three bytes each in UTF-8.
    for (const std::string name :
         {"\xC3\xAB.txt", "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB.txt", "\xE6\x96\x87\xE4\xBB\xB6.txt"}) {
        const ProgramRun run = runarguments({name}, {{name, fixture("sample.txt")}});
        EXPECT_EQ(BANNER + SAMPLE_REPORT, run.standardOutput) << name;
        EXPECT_EQ("", run.standardError) << name;
        EXPECT_EQ(0, run.exitCode) << name;
        const ProgramRun missing = runarguments({"missing-" + name});
        EXPECT_EQ("\nFATAL ERROR!\nFailed to open 'missing-" + name + "'. ", missing.standardError);
        EXPECT_EQ(100, missing.exitCode) << name;
    }
}

TEST(EndToEndCommandLineTest, StepsTabulateEachConversion) {
    // One expression for each outcome: well formed, converted but not well formed, and failed. The
    // failed one gets no rank row and no verdict.
    const ProgramRun run = runarguments({"--steps", "steps.txt"}, {{"steps.txt", "3\n(a+b)*c\na+\na)\n"}});
    // An action too wide for the table goes on in a row marked "...", which begins with a blank
    // like the other rows. The output ends without a line feed.
    EXPECT_EQ(BANNER +
                  "Read 3 input strings:\n0 - (a+b)*c\n1 - a+\n2 - a)\nInfix to Postfix Conversion Results:\n"
                  "0 - ab+c*\n"
                  " symbol  stack  output  action\n"
                  " (       (              push (\n"
                  " a       (      a       to the output\n"
                  " +       (+     a       push +\n"
                  " b       (+     ab      to the output\n"
                  " )              ab+     pop + to the output, drop (\n"
                  " *       *      ab+     push *\n"
                  " c       *      ab+c    to the output\n"
                  " end            ab+c*   pop * to the output\n"
                  " rank:  a 1  b 2  + 1  c 2  * 1\n"
                  " well formed: the rank ends at 1 and never falls to 0\n"
                  "1 - a+ ... NOT WELL-FORMED\n"
                  " symbol  stack  output  action\n"
                  " a              a       to the output\n"
                  " +       +      a       push +\n"
                  " end            a+      pop + to the output\n"
                  " rank:  a 1  + 0\n"
                  " NOT WELL-FORMED: the rank falls to 0 once the form reads a+\n"
                  "2 - Invalid Expression; Missing at least one '(' parenthesis.\n"
                  " symbol  stack  output  action\n"
                  " a              a       to the output\n"
                  " )              a       no ( to pop: Invalid Expression; Missing at least one\n"
                  " ...                    '(' parenthesis.",
              run.standardOutput);
    EXPECT_EQ("", run.standardError);
    EXPECT_EQ(0, run.exitCode);
}

// Keeps the piece after the last line feed even when it is empty, so joining the lines with line
// feeds gives back the exact text. An empty text is one empty line.
std::vector<std::string> linesof(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // With no line feed left, end is npos and the count is larger than what remains; substr
        // then stops at the end of the text.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return lines;
        }
        start = end + 1;
    }
}

// Deleting the table rows, the lines that begin with a blank after the
// results header, leaves the report of the run without --steps; no row is
// wider than 79 columns, the longest expressions' among them.
TEST(EndToEndCommandLineTest, StepsAddOnlyRowsThatBeginWithABlank) {
    // Deep parentheses, a long tower of powers, a long run of operands.
    std::string longest = "3\n" + std::string(33, '(') + std::string(33, 'a') + std::string(33, ')') + "\n";
    std::string powers = "a";
    // Adds 49 times two characters to the first a, 99 in all. The other two long lines are 99 as
    // well: three runs of 33, and 12 characters followed by 87.
    for (int operand = 1; operand < 50; ++operand) {
        powers += "^a";
    }
    longest += powers + "\n" + std::string("a+b*c-d/e^f+") + std::string(87, 'q') + "\n";
    for (const std::string& input :
         {fixture("sample.txt"), fixture("report_cases.txt"), readbytes(POSTFIX_EXAMPLE_PATH), longest}) {
        const ProgramRun plain = runwith(input);
        // Both runs must succeed before their reports are worth comparing, and the message of a
        // failed one is shown.
        ASSERT_EQ(0, plain.exitCode) << plain.standardError;
        const ProgramRun steps = runarguments({"--steps"}, {{"infix.txt", input}});
        ASSERT_EQ(0, steps.exitCode) << steps.standardError;
        const std::vector<std::string> lines = linesof(steps.standardOutput);
        const auto header = std::find(lines.begin(), lines.end(), "Infix to Postfix Conversion Results:");
        // Without the header the loop below would take no line for a row, and the comparison would
        // fail without saying why.
        ASSERT_NE(lines.end(), header);
        std::string kept;
        for (auto line = lines.begin(); line != lines.end(); ++line) {
            // Only lines after the header are dropped, so anything above it that begins with a
            // blank is kept. The result lines themselves begin with their number and stay.
            if (line > header && line->starts_with(" ")) {
                EXPECT_LE(line->size(), 79U) << *line;
                continue;
            }
            // The line feed goes before each line but the first, so the kept text has one at its
            // end only if the report has.
            kept += (line == lines.begin() ? "" : "\n") + *line;
        }
        EXPECT_EQ(plain.standardOutput, kept);
    }
}

}  // namespace

}  // namespace postfix
