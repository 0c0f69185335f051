// The program's run over files, compared byte for byte: every fixture,
// each again as UTF-16, every byte value, and many expressions.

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

// Runs the program on input files and compares its standard output, standard error and exit code
// with complete expected values. One table, built by reportcases, drives two parameterized suites:
// the first writes each input as it stands, the second takes the cases that utf16cases lets
// through and runs them again in both UTF-16 byte orders. The remaining tests need no table, and
// the two larger ones build the input and the expected report side by side in one loop, so both
// must advance together. Each run goes through runwith, which places the input in a fresh folder
// as infix.txt.
struct EndToEndCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits and underscores, or GoogleTest refuses the suite.
    std::string name;
    // An absent value means that no infix.txt is written at all, which ends in exit code 100; an
    // empty file is a different case and ends in 101.
    std::optional<std::string> input;
    // The test puts BANNER in front. Cases that end in a fatal error leave this empty, yet the
    // banner is still expected, since the program prints it before it fails.
    std::string outputAfterBanner;
    std::string error;
    // The table uses 0 for a finished report, 100 for a file that cannot be opened, 101 for a
    // first line that cannot be read and 102 for a line missing below the count.
    int exitCode;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndToEndCase. Without it a failure would describe the parameter as a dump of the struct's raw
// bytes.
void PrintTo(const EndToEndCase& testCase, std::ostream* stream) {
    *stream << testCase.name;
}

class EndToEndTest : public testing::TestWithParam<EndToEndCase> {};

TEST_P(EndToEndTest, ReportMatchesByteForByte) {
    const EndToEndCase& testCase = GetParam();
    const ProgramRun run = runwith(testCase.input);
    // EXPECT rather than ASSERT lets all three comparisons run, so a failure shows the error text
    // and exit code beside the wrong output.
    EXPECT_EQ(BANNER + testCase.outputAfterBanner, run.standardOutput);
    EXPECT_EQ(testCase.error, run.standardError);
    EXPECT_EQ(testCase.exitCode, run.exitCode);
}

const std::string MISSING_AT_LINE = "\nFATAL ERROR!\nSome data from the input file 'infix.txt' is missing at line ";

// Zero or fewer times gives an empty string. In the longest_expression case "a" and 49 times "+a"
// make 1 + 98 = 99 characters, the most that one line holds before it is split.
std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int time = 0; time < times; ++time) {
        text += piece;
    }
    return text;
}

std::vector<EndToEndCase> reportcases() {
    const std::string longLine = std::string(100, 'A') + std::string(100, 'b') + std::string(50, 'C');
    // Inputs with zero bytes pass their length explicitly, because a string built from a bare
    // literal would end at the first zero; the length must be recounted when such a literal
    // changes. Literals are broken after some hex escapes because a following digit or letter from
    // a to f would be read as part of the escape.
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
        {"zero_bytes", std::string("3\nA+B\0+C\n\0\nc*D\0", 15),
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

// GoogleTest calls reportcases from InitGoogleTest, after main has started, so BANNER,
// SAMPLE_REPORT and the other constants of namespace scope are already constructed, whichever
// source file defines them.
INSTANTIATE_TEST_SUITE_P(Files, EndToEndTest, testing::ValuesIn(reportcases()),
                         [](const testing::TestParamInfo<EndToEndCase>& param) { return param.param.name; });

// The text of a file, without the UTF-8 mark that may open it.
std::string_view textof(std::string_view file) {
    // Cases that open with the mark would otherwise carry it into the converted text as a
    // character of its own, behind the UTF-16 mark.
    if (file.starts_with("\xEF\xBB\xBF")) {
        file.remove_prefix(3);
    }
    // The view still points into the caller's string, which has to outlive it.
    return file;
}

// The cases whose file is UTF-8 text, to be saved as UTF-16.
std::vector<EndToEndCase> utf16cases() {
    std::vector<EndToEndCase> cases;
    for (const EndToEndCase& testCase : reportcases()) {
        // The presence check comes first because the conversion dereferences the input. Inputs
        // that are not valid UTF-8, such as the lone high bytes, yield no value and drop out; the
        // byte order passed here does not matter, as the converted text is thrown away.
        if (testCase.input.has_value() && utf16of(textof(*testCase.input), false).has_value()) {
            cases.push_back(testCase);
        }
    }
    return cases;
}

// A fixture class of its own lets this suite take the filtered list while EndToEndTest keeps the
// whole table.
class EndToEndUtf16Test : public testing::TestWithParam<EndToEndCase> {};

// The same text saved as UTF-16, little- and big-endian with their marks,
// as Windows PowerShell and Notepad save it, gives the same report.
TEST_P(EndToEndUtf16Test, ReportMatchesTheUtf8File) {
    const EndToEndCase& testCase = GetParam();
    for (const bool bigEndian : {false, true}) {
        // Dereferencing the input relies on the filter in utf16cases. An empty conversion result
        // would not stop the test here: runwith would take it as a run without a file.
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
    // U+FFFD in UTF-8, expected where a code unit cannot be decoded. The s suffix on the literal
    // below keeps its zero bytes, which would otherwise end the text right after the "3".
    const std::string replacement = "\xEF\xBF\xBD";
    // 3, e acute, a surrogate pair, a lone high surrogate, and an odd byte.
    const std::string file =
        "\xFF\xFE"
        "3\0\r\0\n\0\xE9\0\r\0\n\0\x3D\xD8\x00\xDE\n\0a\0\0\xD8+\0b\0\n\0c"s;
    const ProgramRun run = runwith(file);
    // The bytes 3D D8 00 DE are the little-endian units D83D and DE00, a pair that makes U+1F600,
    // listed as F0 9F 98 80. The unit D800 is followed by "+" and not by a low surrogate, so it
    // alone is replaced and the "+b" after it survives. The odd last byte lies behind the third
    // expression, outside the count.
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
    // Matched against the byte as sent, before lower-casing, so letters are listed in both cases.
    std::string bytes;
    std::string result;  // "@" stands for the byte as listed
};

// No byte stands in two classes; the search does not stop at a match, so the later class would
// win. A byte in none of them is expected to be reported as an unrecognized token.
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
    // 256 byte values without the line feed leave 255 lines.
    std::string input = "255\n";
    std::string listing = "Read 255 input strings:";
    std::string report = "\nInfix to Postfix Conversion Results:";
    int index = 0;
    for (int code = 0; code < 256; ++code) {
        // A line feed would cut its own line in two and shift the entries behind it.
        if (code == '\n') {
            continue;
        }
        const char byte = static_cast<char>(code);
        input += std::string("a") + byte + "b\n";
        // The index grows here, ahead of the branch for the zero byte, because that line takes a
        // number too. Past the skipped line feed the index is one less than the code: "+" is code
        // 43 and entry 42, listed as "a+b" with the result "ab+".
        const std::string entry = "\n" + std::to_string(index++) + " - ";
        // What remains of this line is the single operand "a", a complete expression whose postfix
        // form is itself.
        if (code == 0) {
            listing += entry + "a";
            report += entry + "a";
            continue;
        }
        // Only the ASCII capitals change, "A" (65) to "a" (97); bytes from 128 up are expected
        // back untouched.
        const char listed = code >= 'A' && code <= 'Z' ? static_cast<char>(code + ('a' - 'A')) : byte;
        listing += entry + "a" + listed + "b";
        std::string result = "Invalid Expression; Token not recognized.";
        for (const ByteClass& byteClass : BYTE_CLASSES) {
            if (byteClass.bytes.find(byte) != std::string::npos) {
                result = byteClass.result;
                const std::size_t at = result.find('@');
                // The whitespace and parenthesis messages hold no "@" and are used as they are.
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
    // The three arrays run in parallel: the same position holds the line as written, its result
    // and its lower-cased listing. Entry 4 uses position 4 % 4 = 0, so "A*(b+C)" is listed as "4 -
    // a*(b+c)" and reported as "4 - abc+*". A new expression needs an entry in each array and a
    // new divisor in the loop.
    const char* const expressions[] = {"A*(b+C)", "x^y^z", "(p", "q r"};
    const char* const results[] = {"abc+*", "xyz^^", "Invalid Expression; Missing at least one ')' parenthesis.",
                                   "Invalid Expression; Whitespace inside expression."};
    const char* const listed[] = {"a*(b+c)", "x^y^z", "(p", "q r"};
    for (int index = 0; index < count; ++index) {
        input += expressions[index % 4];
        input += "\n";
        // Each entry begins with its line feed instead of ending with one, since the report ends
        // without a line feed.
        listing += "\n" + std::to_string(index) + " - " + listed[index % 4];
        report += "\n" + std::to_string(index) + " - " + results[index % 4];
    }
    const ProgramRun run = runwith(input);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on a failure, each more
    // than a megabyte long.
    EXPECT_TRUE(run.standardOutput == BANNER + listing + report) << "the report of " << count << " expressions differs";
    EXPECT_EQ("", run.standardError);
    EXPECT_EQ(0, run.exitCode);
}

}  // namespace

}  // namespace postfix
