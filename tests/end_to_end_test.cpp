// Runs the built program in a fresh directory holding an "infix.txt" and
// compares standard output, standard error and the exit code byte for byte.
//
// Options after the GoogleTest ones:
//   --program=PATH      the program to run (default: the one just built)
//   --launcher=PATH     a program that runs it, such as an emulator; may be
//                       given more than once, outermost first
//   --text-mode-output  the program's streams write each line feed as a
//                       carriage return and a line feed; undo exactly that
//   --environment=NAME=VALUE  a variable set for every run of the program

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

namespace {

// Runs the program as a child process, each time in a new folder, and checks what it wrote and how
// it ended. The main function at the end fills the settings held by launch() before any test runs,
// and runonce reads them to put together the command line and the environment. The tests reach
// runonce through runprepared, which repeats a failed launcher start, mostly by way of runwith for
// an infix.txt or runarguments for command-line options. They cover reports over files, the same
// text in UTF-16, the command line with its table of steps, and faults such as a full device or
// too little memory.
struct Launch {
    // Launchers first, outermost in front, and the program last. runonce puts a test's prefix
    // before this list and the program's arguments after it.
    std::vector<std::string> command;
    // When set, runonce passes both captured streams through undocrlf before a test sees them.
    bool textModeOutput = false;
    std::vector<std::string> environment;  // NAME=VALUE, for every run
};

// The one shared, changeable set of settings. It begins with the built program alone, and main
// changes it before RUN_ALL_TESTS; the tests only read it.
Launch& launch() {
    static Launch configured{{POSTFIX_GENERATOR_PATH}, false, {}};
    return configured;
}

// Ends with an empty line, so the report can be appended directly. Runs that read an input print
// it even before a fatal error, whereas --help, --version and command-line mistakes do not.
const std::string BANNER =
    "\n=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+\n"
    "       Velmorn Postfix Generator || Drellisk\n"
    "       Reads infix.txt and writes every expression in postfix form\n"
    "=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+\n"
    "\n";

std::string fixture(const std::string& name) {
    return readbytes(std::filesystem::path(POSTFIX_FIXTURE_DIR) / name);
}

// Takes away one carriage return directly before a line feed and nothing else. A report line
// ending in \r\n arrives as \r\r\n from a text-mode stream and becomes \r\n again, so carriage
// returns that belong to the report survive.
std::string undocrlf(std::string_view written) {
    std::string bytes;
    for (std::size_t index = 0; index < written.size(); ++index) {
        // The bound is tested before looking ahead, so a carriage return as the last byte is kept.
        if (written[index] == '\r' && index + 1 < written.size() && written[index + 1] == '\n') {
            continue;
        }
        bytes += written[index];
    }
    return bytes;
}

// The command holds one element without a launcher, and more once main has inserted some. A test's
// own command prefix, such as setpriv, does not count.
bool throughlauncher() {
    return launch().command.size() > 1;
}

// One run of the program in a fresh working directory that `prepare` fills.
ProgramRun runonce(const std::function<void(const std::filesystem::path&)>& prepare, const RunOptions& options,
                   const std::vector<std::string>& commandPrefix, const std::vector<std::string>& arguments) {
    // Lives until the function returns, so the folder is there for the whole run. The program
    // works in a subfolder, one level below.
    const ScratchFolder scratch;
    const std::filesystem::path work = scratch.path / "work";
    std::filesystem::create_directory(work);
    prepare(work);
    // The order is prefix, launchers, program, arguments: each program in the chain starts the one
    // after it, and only the last receives the arguments.
    std::vector<std::string> command = commandPrefix;
    command.insert(command.end(), launch().command.begin(), launch().command.end());
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The options belong to the caller and are constant, so the suite-wide variables are added to
    // a copy, after those the test set itself.
    RunOptions launchOptions = options;
    launchOptions.environment.insert(launchOptions.environment.end(), launch().environment.begin(),
                                     launch().environment.end());
    ProgramRun run = runprogram(command, work, launchOptions);
    if (launch().textModeOutput) {
        run.standardOutput = undocrlf(run.standardOutput);
        run.standardError = undocrlf(run.standardError);
    }
    return run;
}

// Runs the program in a fresh working directory that `prepare` fills.
//
// Under Wine, about one start in 1,500 on a loaded machine (two in 20
// parallel repeats of the suite) ends with exit 1 and nothing written: the program itself
// never ends so (its codes are 0, 2 and 100 to 104, and it always writes
// its banner or a line on standard error). Such a start is made again, at
// most twice.
ProgramRun runprepared(const std::function<void(const std::filesystem::path&)>& prepare, const RunOptions& options = {},
                       const std::vector<std::string>& commandPrefix = {},
                       const std::vector<std::string>& arguments = {}) {
    // Each attempt calls runonce afresh, with a new folder and another call of prepare, so prepare
    // has to work when it is called more than once.
    for (int attempt = 1;; ++attempt) {
        ProgramRun run = runonce(prepare, options, commandPrefix, arguments);
        // All the conditions are needed: without a launcher nothing is repeated, and any output at
        // all shows that the program did start.
        const bool launcherFailed =
            throughlauncher() && run.exitCode == 1 && run.standardOutput.empty() && run.standardError.empty();
        // The third result is returned whatever it is, so a launcher that keeps failing shows up
        // as a failed test and not as an endless loop.
        if (!launcherFailed || attempt == 3) {
            return run;
        }
    }
}

// Runs the program with `input` as "infix.txt" (no file when absent).
ProgramRun runwith(const std::optional<std::string>& input, const RunOptions& options = {}) {
    return runprepared(
        [&input](const std::filesystem::path& work) {
            // An empty string still creates a file, of no bytes. Only an absent value leaves the
            // folder without infix.txt.
            if (input.has_value()) {
                writebytes(work / "infix.txt", *input);
            }
        },
        options);
}

// One row of the table that reportcases builds: the file's content and the whole visible result of
// the run.
struct EndToEndCase {
    std::string name;
    std::optional<std::string> input;
    // The test puts BANNER in front, so an empty string here means the banner alone and not
    // silence.
    std::string outputAfterBanner;
    std::string error;
    int exitCode;
};

// Must stay in the namespace of EndToEndCase, where GoogleTest looks it up; it then prints the
// name in place of the object's bytes.
void PrintTo(const EndToEndCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class EndToEndTest : public testing::TestWithParam<EndToEndCase> {};

TEST_P(EndToEndTest, ReportMatchesByteForByte) {
    const EndToEndCase& testCase = GetParam();
    const ProgramRun run = runwith(testCase.input);
    EXPECT_EQ(BANNER + testCase.outputAfterBanner, run.standardOutput);
    EXPECT_EQ(testCase.error, run.standardError);
    EXPECT_EQ(testCase.exitCode, run.exitCode);
}

// Has no line feed at the end, as the report has none. Entry 2 shows the check of the form: in
// ab*+ the rank goes a 1, b 2, * 1, + 0, and a fall to 0 means not well-formed. Entry 1 shows that
// ^ groups from the right, since cd^ is formed before the outer power.
const std::string SAMPLE_REPORT =
    "Read 4 input strings:\n"
    "0 - a+b*c\n"
    "1 - (a+b)^c^d\n"
    "2 - ab+*\n"
    "3 - 2*(3+4\n"
    "Infix to Postfix Conversion Results:\n"
    "0 - abc*+\n"
    "1 - ab+cd^^\n"
    "2 - ab*+ ... NOT WELL-FORMED\n"
    "3 - Invalid Expression; Missing at least one ')' parenthesis.";

// The caller adds the number and the full stop. Lines are counted as the program reads them, so
// the pieces of a line that is too long count one each.
const std::string MISSING_AT_LINE = "\nFATAL ERROR!\nSome data from the input file 'infix.txt' is missing at line ";

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int time = 0; time < times; ++time) {
        text += piece;
    }
    return text;
}

// Each row is name, file content, output after the banner, standard error and exit code. The names
// go into GoogleTest's test names, which allow only letters, digits and underscores and must
// differ from one another.
std::vector<EndToEndCase> reportcases() {
    // The capitals also show the lower-casing. Cut at 99 bytes, the 250 become 99 a, then a with
    // 98 b, then bb with 50 c.
    const std::string longLine = std::string(100, 'A') + std::string(100, 'b') + std::string(50, 'C');
    // The lengths here sit around the limit of 99 bytes for one read. With 100 x, the hundredth
    // becomes an expression of its own; with 99 z, the leftover line feed reads as an empty line.
    // In crlf_line_of_98 the carriage return is the 99th byte and still does not appear in the
    // listing.
    return {
        {"sample", fixture("sample.txt"), SAMPLE_REPORT, "", 0},
        {"crlf_lines", fixture("crlf_lines.txt"), SAMPLE_REPORT, "", 0},
        {"bundled_example", readbytes(POSTFIX_EXAMPLE_PATH), fixture("bundled_example.report"), "", 0},
        {"report_cases", fixture("report_cases.txt"),
         "Read 12 input strings:\n"
         "0 - \n"
         "1 - ()\n"
         "2 - (ab)c\n"
         "3 - ab+\n"
         "4 - +\n"
         "5 - \n"
         "6 - a b\n"
         "7 - a%b\n"
         "8 - a+b)\n"
         "9 - (a\n"
         "10 - (a+b)*c^d^e/f-g\n"
         "11 - a+b\n"
         "Infix to Postfix Conversion Results:\n"
         "0 - Invalid Expression; Token not recognized.\n"
         "1 -  ... NOT WELL-FORMED\n"
         "2 - abc ... NOT WELL-FORMED\n"
         "3 - ab+\n"
         "4 - + ... NOT WELL-FORMED\n"
         "5 - Invalid Expression; Token not recognized.\n"
         "6 - Invalid Expression; Whitespace inside expression.\n"
         "7 - Invalid Expression; Token not recognized.\n"
         "8 - Invalid Expression; Missing at least one '(' parenthesis.\n"
         "9 - Invalid Expression; Missing at least one ')' parenthesis.\n"
         "10 - ab+cde^^*f/g-\n"
         "11 - ab+",
         "", 0},
        {"byte_order_mark", "\xEF\xBB\xBF" + fixture("sample.txt"), SAMPLE_REPORT, "", 0},
        {"byte_order_mark_crlf", "\xEF\xBB\xBF" + fixture("crlf_lines.txt"), SAMPLE_REPORT, "", 0},
        {"byte_order_mark_alone", "\xEF\xBB\xBF", "",
         "\nFATAL ERROR!\nCould not read line 1 of the input file 'infix.txt'.", 101},
        {"byte_order_mark_on_a_later_line",
         "1\n\xEF\xBB\xBF"
         "a\n",
         "Read 1 input strings:\n0 - \xEF\xBB\xBF"
         "a\nInfix to Postfix Conversion Results:\n0 - Invalid "
         "Expression; Token not recognized.",
         "", 0},
        {"two_bytes_of_the_mark",
         "\xEF\xBB"
         "1\na\n",
         "Read 0 input strings:\nInfix to Postfix Conversion Results:", "", 0},
        {"no_file", std::nullopt, "", "\nFATAL ERROR!\nFailed to open 'infix.txt'. ", 100},
        {"empty_file", fixture("empty.txt"), "", "\nFATAL ERROR!\nCould not read line 1 of the input file 'infix.txt'.",
         101},
        {"count_beyond_file", fixture("count_beyond_file.txt"), "", MISSING_AT_LINE + "3.", 102},
        {"count_line_alone", fixture("count_line_alone.txt"), "", MISSING_AT_LINE + "2.", 102},
        {"huge_count", fixture("huge_count.txt"), "", MISSING_AT_LINE + "5.", 102},
        {"count_beyond_int_range", fixture("count_beyond_int_range.txt"), "", MISSING_AT_LINE + "3.", 102},
        {"count_zero", fixture("count_zero.txt"), "Read 0 input strings:\nInfix to Postfix Conversion Results:", "", 0},
        {"blank_count_line", fixture("blank_count_line.txt"),
         "Read 0 input strings:\nInfix to Postfix Conversion Results:", "", 0},
        {"negative_count", fixture("negative_count.txt"),
         "Read -3 input strings:\nInfix to Postfix Conversion Results:", "", 0},
        {"more_lines_than_count", fixture("more_lines_than_count.txt"),
         "Read 2 input strings:\n0 - a+b\n1 - c*d\nInfix to Postfix Conversion Results:\n0 - ab+\n1 - cd*", "", 0},
        {"line_of_100_is_split", "3\n" + std::string(100, 'x') + "\nY\n",
         "Read 3 input strings:\n0 - " + std::string(99, 'x') +
             "\n1 - x\n2 - y\nInfix to Postfix Conversion "
             "Results:\n0 - " +
             std::string(99, 'x') + " ... NOT WELL-FORMED\n1 - x\n2 - y",
         "", 0},
        {"long_line_is_split", "3\n" + longLine + "\n",
         "Read 3 input strings:\n0 - " + std::string(99, 'a') + "\n1 - a" + std::string(98, 'b') + "\n2 - bb" +
             std::string(50, 'c') + "\nInfix to Postfix Conversion Results:\n0 - " + std::string(99, 'a') +
             " ... NOT WELL-FORMED\n1 - a" + std::string(98, 'b') + " ... NOT WELL-FORMED\n2 - bb" +
             std::string(50, 'c') + " ... NOT WELL-FORMED",
         "", 0},
        {"long_line_pieces_count_as_lines", "5\n" + longLine + "\nx\n", "", MISSING_AT_LINE + "6.", 102},
        {"line_of_99_leaves_an_empty_line", "2\n" + std::string(99, 'z') + "\n",
         "Read 2 input strings:\n0 - " + std::string(99, 'z') + "\n1 - \nInfix to Postfix Conversion Results:\n0 - " +
             std::string(99, 'z') + " ... NOT WELL-FORMED\n1 - Invalid Expression; Token not recognized.",
         "", 0},
        {"longest_expression", "1\n" + std::string("a") + repeated("+a", 49) + "\n",
         "Read 1 input strings:\n0 - a" + repeated("+a", 49) + "\nInfix to Postfix Conversion Results:\n0 - a" +
             repeated("a+", 49),
         "", 0},
        {"crlf_line_of_98", "1\r\n" + std::string(97, 'a') + "+\r\nignored\r\n",
         "Read 1 input strings:\n0 - " + std::string(97, 'a') + "+\nInfix to Postfix Conversion Results:\n0 - " +
             std::string(97, 'a') + "+ ... NOT WELL-FORMED",
         "", 0},
        {"lone_carriage_return", "2\na\rb\nc+d\r\r\n",
         "Read 2 input strings:\n0 - a\rb\n1 - c+d\r\nInfix to Postfix Conversion Results:\n0 - Invalid Expression; "
         "Token not recognized.\n1 - Invalid Expression; Token not recognized.",
         "", 0},
        {"zero_bytes", std::string("3\nA+B\0+C\n\0\nc*D", 15),
         "Read 3 input strings:\n0 - a+b\n1 - \n2 - c*d\nInfix to Postfix Conversion Results:\n0 - ab+\n1 - Invalid "
         "Expression; Token not recognized.\n2 - cd*",
         "", 0},
        {"zero_byte_after_a_blank", std::string("2\na+b \0c\n\tX*y\t\0\n", 16),
         "Read 2 input strings:\n0 - a+b\n1 - x*y\nInfix to Postfix Conversion Results:\n0 - ab+\n1 - xy*", "", 0},
        {"ctrl_z_is_an_ordinary_byte",
         "2\na\x1A"
         "b\n\x1A\nnever read\n",
         "Read 2 input strings:\n0 - a\x1A"
         "b\n1 - \x1A\nInfix to Postfix Conversion Results:\n0 - Invalid "
         "Expression; Token not recognized.\n1 - Invalid Expression; Token not recognized.",
         "", 0},
        {"high_bytes", "1\n\xC4+\xE9\n",
         "Read 1 input strings:\n0 - \xC4+\xE9\nInfix to Postfix Conversion Results:\n0 - Invalid Expression; Token "
         "not recognized.",
         "", 0},
    };
}

// The generator runs while InitGoogleTest registers the tests, which is before main reads
// --program and the other options. The table may therefore use fixtures and constants but not
// launch().
INSTANTIATE_TEST_SUITE_P(Files, EndToEndTest, testing::ValuesIn(reportcases()),
                         [](const testing::TestParamInfo<EndToEndCase>& param) { return param.param.name; });

// The text of a file, without the UTF-8 mark that may open it.
std::string_view textof(std::string_view file) {
    // Compares the first three bytes only, so a file holding just two bytes of the mark is left
    // whole. The returned view points into the argument's storage.
    if (file.starts_with("\xEF\xBB\xBF")) {
        file.remove_prefix(3);
    }
    return file;
}

// The cases whose file is UTF-8 text, to be saved as UTF-16.
std::vector<EndToEndCase> utf16cases() {
    std::vector<EndToEndCase> cases;
    for (const EndToEndCase& testCase : reportcases()) {
        // Little-endian is used here merely to learn whether the text converts. What passes is
        // stored in its original form, and the test converts it again for both byte orders.
        if (testCase.input.has_value() && utf16of(textof(*testCase.input), false).has_value()) {
            cases.push_back(testCase);
        }
    }
    return cases;
}

// A fixture of its own, so that these cases get their own suite name although the parameter type
// is the same.
class EndToEndUtf16Test : public testing::TestWithParam<EndToEndCase> {};

// The same text saved as UTF-16, little- and big-endian with their marks,
// as Windows PowerShell and Notepad save it, gives the same report.
TEST_P(EndToEndUtf16Test, ReportMatchesTheUtf8File) {
    const EndToEndCase& testCase = GetParam();
    for (const bool bigEndian : {false, true}) {
        // utf16of returns an optional, which runwith takes as it is. An empty one would mean a run
        // without a file, and utf16cases keeps such cases out.
        const ProgramRun run = runwith(utf16of(textof(*testCase.input), bigEndian));
        EXPECT_EQ(BANNER + testCase.outputAfterBanner, run.standardOutput)
            << (bigEndian ? "big-endian" : "little-endian");
        EXPECT_EQ(testCase.error, run.standardError) << (bigEndian ? "big-endian" : "little-endian");
        EXPECT_EQ(testCase.exitCode, run.exitCode) << (bigEndian ? "big-endian" : "little-endian");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, EndToEndUtf16Test, testing::ValuesIn(utf16cases()),
                         [](const testing::TestParamInfo<EndToEndCase>& param) { return param.param.name; });

TEST(EndToEndUtf16Test, CharactersBeyondAsciiAndUnpairedSurrogates) {
    using namespace std::string_literals;
    // The UTF-8 bytes of U+FFFD, the replacement character, expected where the surrogate D800 has
    // no partner.
    const std::string replacement = "\xEF\xBF\xBD";
    // 3, e acute, a surrogate pair, a lone high surrogate, and an odd byte.
    const std::string file =
        "\xFF\xFE"
        "3\0\r\0\n\0\xE9\0\r\0\n\0\x3D\xD8\x00\xDE\n\0a\0\0\xD8+\0b\0\n\0c"s;
    // Read in pairs after the mark FF FE, the bytes 3D D8 00 DE are the units D83D and DE00, which
    // make U+1F600. The single c at the end cannot form a unit, but it follows the three counted
    // lines and does not change the report.
    const ProgramRun run = runwith(file);
    EXPECT_EQ(BANNER + "Read 3 input strings:\n0 - \xC3\xA9\n1 - \xF0\x9F\x98\x80\n2 - a" + replacement + "+b\n" +
                  "Infix to Postfix Conversion Results:\n0 - Invalid Expression; Token not recognized.\n" +
                  "1 - Invalid Expression; Token not recognized.\n2 - Invalid Expression; Token not recognized.",
              run.standardOutput);
    EXPECT_EQ("", run.standardError);
    EXPECT_EQ(0, run.exitCode);
}

// What the report says of `a`, the byte, `b`, for each class of byte; the
// byte stands for itself in the results, lower-cased in the listing.
struct ByteClass {
    std::string bytes;
    std::string result;  // "@" stands for the byte as listed
};

// The texts follow from the input a, byte, b: a third operand leaves too many operands, an
// operator gives a proper postfix form, and a parenthesis lacks its partner. Bytes in none of
// these classes keep the default result that the test sets.
const ByteClass BYTE_CLASSES[] = {
    {"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", "a@b ... NOT WELL-FORMED"},
    {"+-*/^", "ab@"},
    {" \t", "Invalid Expression; Whitespace inside expression."},
    {"(", "Invalid Expression; Missing at least one ')' parenthesis."},
    {")", "Invalid Expression; Missing at least one '(' parenthesis."},
};

// Every byte value but the line feed between two operands, one line each:
// the listing shows it as read and the report classifies it. The zero byte
// ends its line after the `a`; a byte of no class is no token.
TEST(EndToEndByteTest, EveryByteValueBetweenTwoOperands) {
    // 256 byte values less the line feed, which would end the line instead of standing between the
    // operands.
    std::string input = "255\n";
    std::string listing = "Read 255 input strings:";
    std::string report = "\nInfix to Postfix Conversion Results:";
    int index = 0;
    for (int code = 0; code < 256; ++code) {
        if (code == '\n') {
            continue;
        }
        // Codes from 128 up become negative where char is signed, but the byte written to the file
        // is the same.
        const char byte = static_cast<char>(code);
        input += std::string("a") + byte + "b\n";
        // The index goes up here, once for each line written. It falls one behind the code after
        // the line feed is skipped, so code 65 is entry 64.
        const std::string entry = "\n" + std::to_string(index++) + " - ";
        if (code == 0) {
            listing += entry + "a";
            report += entry + "a";
            continue;
        }
        // The listing is lower-cased for ASCII letters only: code 90 is listed as 122, while code
        // 196 stays as it is.
        const char listed = code >= 'A' && code <= 'Z' ? static_cast<char>(code + ('a' - 'A')) : byte;
        listing += entry + "a" + listed + "b";
        std::string result = "Invalid Expression; Token not recognized.";
        for (const ByteClass& byteClass : BYTE_CLASSES) {
            if (byteClass.bytes.find(byte) != std::string::npos) {
                result = byteClass.result;
                const std::size_t at = result.find('@');
                // Error texts have no placeholder and are used as they stand. For the byte + the
                // text ab@ turns into ab+.
                if (at != std::string::npos) {
                    result[at] = listed;
                }
            }
        }
        report += entry + result;
    }
    const ProgramRun run = runwith(input);
    EXPECT_EQ(BANNER + listing + report, run.standardOutput);
    EXPECT_EQ("", run.standardError);
    EXPECT_EQ(0, run.exitCode);
}

TEST(EndToEndSizeTest, ManyExpressionsKeepTheirOrderAndIndexes) {
    const int count = 50000;
    std::string input = std::to_string(count) + "\n";
    std::string listing = "Read " + std::to_string(count) + " input strings:";
    std::string report = "\nInfix to Postfix Conversion Results:";
    // The four entries cover a grouped product, a chain of powers and two different errors, so
    // neighbouring results differ and a swapped or lost line shows. Entry n of each array belongs
    // to the same expression.
    const char* const expressions[] = {"A*(b+C)", "x^y^z", "(p", "q r"};
    const char* const results[] = {"abc+*", "xyz^^", "Invalid Expression; Missing at least one ')' parenthesis.",
                                   "Invalid Expression; Whitespace inside expression."};
    const char* const listed[] = {"a*(b+c)", "x^y^z", "(p", "q r"};
    for (int index = 0; index < count; ++index) {
        input += expressions[index % 4];
        input += "\n";
        listing += "\n" + std::to_string(index) + " - " + listed[index % 4];
        report += "\n" + std::to_string(index) + " - " + results[index % 4];
    }
    const ProgramRun run = runwith(input);
    // EXPECT_EQ would print both texts and work out their difference on a failure; with well over
    // a million bytes that would bury the message.
    EXPECT_TRUE(run.standardOutput == BANNER + listing + report) << "the report of " << count << " expressions differs";
    EXPECT_EQ("", run.standardError);
    EXPECT_EQ(0, run.exitCode);
}

// The command line.

// Runs the program with `arguments` in a folder holding `files`, with
// `standardInput`, where given, to read.
ProgramRun runarguments(const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& files = {},
                        const std::optional<std::string>& standardInput = std::nullopt) {
    // Holds the file for standard input outside the program's working folder, so that folder
    // contains nothing but the given files. It has to stay in place until runprepared returns.
    const ScratchFolder inputs;
    RunOptions options;
    // An empty string counts as given and makes standard input an empty file. With no value the
    // path in the options keeps its default.
    if (standardInput.has_value()) {
        options.standardInputPath = (inputs.path / "standard-input").string();
        writebytes(options.standardInputPath, *standardInput);
    }
    return runprepared(
        [&files](const std::filesystem::path& work) {
            for (const auto& [name, bytes] : files) {
                // The names are UTF-8 in the tests, and u8path converts them to the platform's own
                // form; a path made directly from the string would use the local encoding on
                // Windows.
                writebytes(work / std::filesystem::u8path(name), bytes);
            }
        },
        options, {}, arguments);
}

// Begins with a blank because it follows the message's full stop on the same line. Unlike the
// fatal errors, these messages end with a line feed.
const std::string TRY_HELP = " Try 'postfix-generator --help'.\n";

// The usage text as the README shows it: the block that begins with its
// first line.
std::string readmeusage() {
    // Reads the README at run time, so a change to the program's help text has to be made there as
    // well.
    const std::string readme = readbytes(POSTFIX_README_PATH);
    const std::size_t start = readme.find("Usage: postfix-generator");
    const std::size_t end = readme.find("```", start);
    // If the first line or the closing fence is not found, the result is empty and the caller's
    // assertion reports it. A failed first search carries over, since a search starting at npos
    // finds nothing either.
    return start == std::string::npos || end == std::string::npos ? std::string() : readme.substr(start, end - start);
}

TEST(EndToEndCommandLineTest, HelpIsTheReadmesUsageText) {
    const std::string usage = readmeusage();
    ASSERT_FALSE(usage.empty()) << "the README shows no usage text";
    for (const char* help : {"--help", "-h"}) {
        // A valid infix.txt lies in the folder, and the output must still be the usage text alone,
        // with no banner and no report.
        const ProgramRun run = runarguments({help}, {{"infix.txt", "1\na\n"}});
        EXPECT_EQ(usage, run.standardOutput) << help;
        EXPECT_EQ("", run.standardError) << help;
        EXPECT_EQ(0, run.exitCode) << help;
    }
}

TEST(EndToEndCommandLineTest, VersionIsProjectVersion) {
    const ProgramRun run = runarguments({"--version"});
    // POSTFIX_VERSION must be a string literal, as it is joined to its neighbours at compile time.
    // There is no infix.txt here, so the option has to work without an input.
    EXPECT_EQ("postfix-generator " POSTFIX_VERSION "\n", run.standardOutput);
    EXPECT_EQ("", run.standardError);
    EXPECT_EQ(0, run.exitCode);
}

TEST(EndToEndCommandLineTest, MistakesAreOneLineAndExitTwo) {
    // The first mistake from the left is the one reported, which is why -x wins over a --help
    // after it. After -- an argument is a file name even with a hyphen in front, so the -x in the
    // sixth entry is a second file and not an unknown option.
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
        // The folder holds a usable infix.txt, so the empty standard output shows that a mistake
        // stops the run before the banner.
        const ProgramRun run = runarguments(arguments, {{"infix.txt", "1\na\n"}});
        EXPECT_EQ("", run.standardOutput) << what;
        EXPECT_EQ("postfix-generator: " + what + TRY_HELP, run.standardError);
        EXPECT_EQ(2, run.exitCode) << what;
    }
}

// A file named on the command line is read in place of infix.txt, and the
// messages name it as it was given.
TEST(EndToEndCommandLineTest, NamedFileIsReadAndNamed) {
    // The infix.txt here is a decoy whose report would differ from the sample's. The files called
    // -x and --help can be reached only after --.
    const std::vector<std::pair<std::string, std::string>> files = {{"infix.txt", "1\nnot this one\n"},
                                                                    {"other.txt", fixture("sample.txt")},
                                                                    {"-x", fixture("sample.txt")},
                                                                    {"--help", fixture("sample.txt")},
                                                                    {"short.txt", "3\na\n"}};
    // The last entry puts -- behind the file name, where it ends the options and adds no file.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"other.txt"}, {"--", "-x"}, {"--", "--help"}, {"--", "other.txt"}, {"other.txt", "--"}}) {
        const ProgramRun run = runarguments(arguments, files);
        EXPECT_EQ(BANNER + SAMPLE_REPORT, run.standardOutput) << arguments.back();
        EXPECT_EQ("", run.standardError) << arguments.back();
        EXPECT_EQ(0, run.exitCode) << arguments.back();
    }
    // The banner comes before the attempt to open the file, so it is expected here too.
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
    // The infix.txt must be ignored in favour of standard input, whose CRLF line ends are handled
    // just as in a file.
    const ProgramRun run = runarguments({"-"}, {{"infix.txt", "1\nnot this one\n"}}, fixture("crlf_lines.txt"));
    EXPECT_EQ(BANNER + SAMPLE_REPORT, run.standardOutput);
    EXPECT_EQ("", run.standardError);
    EXPECT_EQ(0, run.exitCode);
    const ProgramRun utf16 = runarguments({"-"}, {}, utf16of(fixture("sample.txt"), false));
    EXPECT_EQ(BANNER + SAMPLE_REPORT, utf16.standardOutput);
    // Passes an empty string and not an absent value, so that standard input is there but holds
    // nothing. The message names the input by the hyphen given on the command line.
    const ProgramRun empty = runarguments({"-"}, {}, std::string());
    EXPECT_EQ("\nFATAL ERROR!\nCould not read line 1 of the input file '-'.", empty.standardError);
    EXPECT_EQ(101, empty.exitCode);
}

// Standard input is read as bytes, as a file is, where the platform would
// read it as text: a Ctrl-Z is an ordinary byte, not the end of the input,
// and a carriage return and line feed inside a UTF-16 unit (U+0A0D, in
// little-endian order) stay two bytes of that unit.
TEST(EndToEndCommandLineTest, StandardInputIsReadAsBytes) {
    // The literal is cut after \x1A because the b would otherwise be read as a third hexadecimal
    // digit. The count of 3 leaves the fourth line out, and the lone carriage return in the third
    // stays in the listing.
    const ProgramRun controlZ = runarguments({"-"}, {},
                                             "3\r\na\x1A"
                                             "b\r\n\x1A\r\nc\rd\r\nnever read\n");
    EXPECT_EQ(BANNER +
                  "Read 3 input strings:\n0 - a\x1A"
                  "b\n1 - \x1A\n2 - c\rd\nInfix to Postfix Conversion Results:\n0 - Invalid Expression; Token "
                  "not recognized.\n1 - Invalid Expression; Token not recognized.\n2 - Invalid Expression; Token not "
                  "recognized.",
              controlZ.standardOutput);
    EXPECT_EQ(0, controlZ.exitCode);
    // The mark FF FE announces little-endian order, and the loop below must append its units in
    // that same order.
    std::string unit = "\xFF\xFE";
    // U+0A0D is stored as the bytes 0D 0A, exactly what a text-mode reader would shorten to 0A,
    // shifting all later units by one byte. Kept whole, it appears in the report as E0 A8 8D, its
    // UTF-8 form.
    for (const std::uint32_t character :
         std::initializer_list<std::uint32_t>{'2', '\r', '\n', 0x0A0D, '\n', 'a', 0x0A0D, 'b', '\r', '\n'}) {
        appendunit(unit, character, false);
    }
    const ProgramRun utf16 = runarguments({"-"}, {}, unit);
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
    // One name each in accented Latin, Cyrillic and Chinese characters, so no single one-byte code
    // page covers them all.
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
    // The three expressions reach the three ways a table can end: a well-formed result, a form
    // that fails the rank check, and a conversion that stops with an error.
    const ProgramRun run = runarguments({"--steps", "steps.txt"}, {{"steps.txt", "3\n(a+b)*c\na+\na)\n"}});
    // An operand adds 1 to the rank and an operator takes 1 away: for ab+c* that is 1, 2, 1, 2, 1,
    // and for a+ it is 1, 0. In the last table the error text is too long for its column and goes
    // on in a second row marked with dots.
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

// Splits at line feeds and keeps the remainder as a last line, which is empty if the text ends
// with a line feed. Even an empty text gives one line.
std::vector<std::string> linesof(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // When no line feed is left, the length worked out here is huge, and substr cuts it to the
        // rest of the text.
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
    // One operand and 49 times ^a make 99 characters, the most that one read takes. The other two
    // lines are also 99 long: three runs of 33, and 12 characters followed by 87 q.
    std::string powers = "a";
    for (int operand = 1; operand < 50; ++operand) {
        powers += "^a";
    }
    longest += powers + "\n" + std::string("a+b*c-d/e^f+") + std::string(87, 'q') + "\n";
    for (const std::string& input :
         {fixture("sample.txt"), fixture("report_cases.txt"), readbytes(POSTFIX_EXAMPLE_PATH), longest}) {
        // The same input is run without and with --steps; the plain output is the reference for
        // what remains once the rows are removed.
        const ProgramRun plain = runwith(input);
        const ProgramRun steps = runarguments({"--steps"}, {{"infix.txt", input}});
        ASSERT_EQ(0, steps.exitCode);
        const std::vector<std::string> lines = linesof(steps.standardOutput);
        const auto header = std::find(lines.begin(), lines.end(), "Infix to Postfix Conversion Results:");
        // An assertion and not an expectation, since without the header the loop below could not
        // tell table rows from other lines.
        ASSERT_NE(lines.end(), header);
        std::string kept;
        for (auto line = lines.begin(); line != lines.end(); ++line) {
            // The position matters because the banner has lines that begin with blanks too, and
            // those must be kept.
            if (line > header && line->starts_with(" ")) {
                EXPECT_LE(line->size(), 79u) << *line;
                continue;
            }
            // Line feeds go between the lines and not after the last, so the joined text can equal
            // the plain output to the byte.
            kept += (line == lines.begin() ? "" : "\n") + *line;
        }
        EXPECT_EQ(plain.standardOutput, kept);
    }
}

// Faults of the surroundings: the file system, the output, the memory.

TEST(EndToEndFaultTest, DirectoryInPlaceOfTheFile) {
    // The name infix.txt exists but is a folder. The result must be the same as for a missing
    // file.
    const ProgramRun run =
        runprepared([](const std::filesystem::path& work) { std::filesystem::create_directory(work / "infix.txt"); });
    // A folder is no file that may be read, on every platform.
    EXPECT_EQ(BANNER, run.standardOutput);
    // The message ends with a full stop and a blank, with no line feed, and both belong to the
    // comparison.
    EXPECT_EQ("\nFATAL ERROR!\nFailed to open 'infix.txt'. ", run.standardError);
    EXPECT_EQ(100, run.exitCode);
}

TEST(EndToEndFaultTest, FileThatMayNotBeRead) {
#ifdef POSTFIX_COVERAGE
    // GTEST_SKIP leaves the test body at once, so in such a build nothing below it is run.
    GTEST_SKIP() << "a run as another user cannot write the coverage counters";
#endif
    std::vector<std::string> asUnprivileged;
    // The check on file permissions does not hold root back, so mode 0 alone would not make the
    // open fail.
    if (geteuid() == 0) {
        // Root reads any file: the program runs as the user nobody instead.
        if (throughlauncher() || access("/usr/bin/setpriv", X_OK) != 0) {
            GTEST_SKIP() << "running as root, and the program cannot be started as an unprivileged user here";
        }
        // The prefix stands in front of the program in the command. Clearing the groups matters as
        // well, since the process would otherwise keep root's supplementary groups.
        asUnprivileged = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    const ProgramRun run = runprepared(
        [](const std::filesystem::path& work) {
            writebytes(work / "infix.txt", "1\na+b\n");
            // Done after the bytes are written. Mode 0 shuts out the owner too, which is what the
            // run as an ordinary user relies on.
            chmod((work / "infix.txt").c_str(), 0);
            // The other user must be able to enter both the working folder and the one above it;
            // otherwise the failure would come from the folders and not from the file.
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
    // On Linux every write to this device fails as if the disk were full, while opening it
    // succeeds.
    toFullDevice.standardOutputPath = "/dev/full";
    // Both a normal report and one without any expression have to notice the failed write.
    for (const std::string& input : {fixture("sample.txt"), fixture("count_zero.txt")}) {
        const ProgramRun run = runwith(input, toFullDevice);
        EXPECT_EQ("\nFATAL ERROR!\nCould not write the results to the standard output.", run.standardError);
        EXPECT_EQ(103, run.exitCode);
    }
    // A fatal problem with the file keeps its own exit code.
    const ProgramRun missing = runwith(std::nullopt, toFullDevice);
    // Two things go wrong here, the missing file and the unwritable banner; the file's message and
    // code are the ones reported.
    EXPECT_EQ("\nFATAL ERROR!\nFailed to open 'infix.txt'. ", missing.standardError);
    EXPECT_EQ(100, missing.exitCode);
}

// Every way the program writes to standard output fails alike on a full
// device; a mistake on the command line writes nothing there and keeps its
// own exit code.
TEST(EndToEndFaultTest, EveryOutputIntoAFullDevice) {
    const std::string writeFailed = "\nFATAL ERROR!\nCould not write the results to the standard output.";
    // The expected results borrow the type ProgramRun, but only standard error and the exit code
    // are compared, since standard output went to the device.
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
        // Given for all the commands so that the lone hyphen has a sample to read. Plain --steps
        // reads the infix.txt in the working folder instead.
        options.standardInputPath = (inputs.path / "standard-input").string();
        writebytes(options.standardInputPath, fixture("sample.txt"));
        const ProgramRun run = runprepared(
            [](const std::filesystem::path& work) { writebytes(work / "infix.txt", fixture("sample.txt")); }, options,
            {}, arguments);
        // The arguments are printed with a failure, as the same expected text serves several
        // commands.
        EXPECT_EQ(expected.standardError, run.standardError) << testing::PrintToString(arguments);
        EXPECT_EQ(expected.exitCode, run.exitCode) << testing::PrintToString(arguments);
    }
}

TEST(EndToEndFaultTest, MemoryRunningOut) {
#ifdef POSTFIX_SANITIZED
    GTEST_SKIP() << "a sanitizer's own reservations do not fit under an address-space limit";
#endif
    if (throughlauncher()) {
        GTEST_SKIP() << "the address-space limit would fall on the launcher";
    }
    // 1.5 million expressions of 99 characters cannot be stored in 64 MiB.
    std::string expression;
    // Adding two characters at a time stops at 100; the cut to 99 drops the last +, which leaves
    // 50 operands joined by 49 operators.
    while (expression.size() < 99) {
        expression += "a+";
    }
    expression.resize(99);
    const int count = 1500000;
    std::string input = std::to_string(count) + "\n";
    // 99 characters and a line feed make 100 bytes a line, about 150 million in all, set aside at
    // once so the string does not grow in steps.
    input.reserve(input.size() + static_cast<std::size_t>(count) * 100);
    for (int index = 0; index < count; ++index) {
        input += expression;
        input += '\n';
    }
    RunOptions limited;
    // 64 times 2 to the 20th is 67,108,864 bytes, while the expressions alone come to 148,500,000.
    // The limit is an option of the run, so the test itself can hold the large input.
    limited.addressSpace = 64ULL << 20;
    const ProgramRun run = runwith(input, limited);
    // Only the banner is expected: the expressions are stored before any of them is listed, so
    // memory ends before the report begins.
    EXPECT_EQ(BANNER, run.standardOutput);
    EXPECT_EQ("\nFATAL ERROR!\nOut of memory.", run.standardError);
    EXPECT_EQ(104, run.exitCode);
}

// Random bytes, with and without a count line in front: whatever the
// content, the run ends with one of its own outcomes.
TEST(EndToEndFaultTest, RandomBinaryBytes) {
    // The seed is fixed and the standard lays down this generator's sequence, so a failure can be
    // repeated. It is made outside the loop, so the second input gets other bytes than the first.
    std::mt19937 generator(20261223);
    for (const std::string& front : {std::string(), std::string("300\n")}) {
        std::string input = front;
        for (int index = 0; index < 20000; ++index) {
            // Takes the low eight bits directly; the library's distributions may give different
            // values from one implementation to another.
            input += static_cast<char>(generator() & 0xFF);
        }
        const ProgramRun run = runwith(input);
        // rfind with position 0 can match only at the beginning, so this asks whether the output
        // starts with the banner.
        ASSERT_EQ(0u, run.standardOutput.rfind(BANNER, 0));
        if (run.exitCode == 0) {
            EXPECT_EQ("", run.standardError);
            EXPECT_NE(std::string::npos, run.standardOutput.find("\nInfix to Postfix Conversion Results:"));
        } else {
            // With a readable file and enough memory, the failures left are an unreadable count
            // line, 101, and fewer lines than counted, 102.
            EXPECT_TRUE(run.exitCode == 101 || run.exitCode == 102) << run.exitCode;
            EXPECT_EQ(0u, run.standardError.rfind("\nFATAL ERROR!\n", 0)) << run.standardError;
        }
    }
}

}  // namespace

// InitGoogleTest comes first because it removes GoogleTest's own options from argv; whatever the
// loop then meets belongs to the suite or is an error. The settings must be complete before
// RUN_ALL_TESTS starts the first run.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Collected apart, because --program replaces the whole command and would wipe out launchers
    // already put into it. This way the options may come in any order.
    std::vector<std::string> launchers;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with("--program=")) {
            // The numbers given to substr are the lengths of the prefixes: 10 here, 11 for
            // --launcher= and 14 for --environment=. If --program is given twice, the last one
            // counts.
            launch().command = {std::string(argument.substr(10))};
        } else if (argument.starts_with("--launcher=")) {
            launchers.emplace_back(argument.substr(11));
        } else if (argument == "--text-mode-output") {
            launch().textModeOutput = true;
        } else if (argument.starts_with("--environment=") && argument.find('=', 14) != std::string_view::npos) {
            // Reached only if a second equals sign follows the option's own, so a name without a
            // value ends up as an unknown option.
            launch().environment.emplace_back(argument.substr(14));
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[index]);
            return 2;
        }
    }
    // Placed before the program in the order given, so the first --launcher is the outermost. From
    // here on throughlauncher answers true if there was one.
    launch().command.insert(launch().command.begin(), launchers.begin(), launchers.end());
    return RUN_ALL_TESTS();
}
