// The expression engine: the priority of every byte, the converter over a
// table of expressions with their slots afterwards, and the rank test.

#include "expression.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "conversion_cases.h"

namespace postfix {

namespace {

// The listed characters and their priorities; every other byte has 0.
const std::map<unsigned char, int> LISTED_PRIORITIES = {
    {'\t', -1}, {' ', -1}, {'(', 1}, {')', 2}, {'+', 3}, {'-', 3}, {'*', 4}, {'/', 4}, {'^', 5},
};

TEST(TokenPriorityTest, EveryByteHasItsPriority) {
    for (int code = 0; code < 256; ++code) {
        // The cast back to unsigned char matters where char is signed: byte 233 is passed to
        // tokenpriority as a negative value, yet it must still be looked up as 233.
        const auto listed = LISTED_PRIORITIES.find(static_cast<unsigned char>(code));
        const int expected = listed == LISTED_PRIORITIES.end() ? 0 : listed->second;
        EXPECT_EQ(expected, tokenpriority(static_cast<char>(code))) << "byte " << code;
    }
}

// Space and tab are the only blanks with a priority of their own; line ends and other white space
// count as ordinary characters. The byte is printed as a number since several of these cannot be
// seen.
TEST(TokenPriorityTest, LookalikesAreNoTokens) {
    for (const char token : {'\0', '\n', '\r', '\v', '\f', 'a', 'Z', '7', '%', '.', '[', ']', '{', '}', 'x'}) {
        EXPECT_EQ(0, tokenpriority(token)) << "byte " << static_cast<int>(token);
    }
}

class ReversePolishTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ReversePolishTest, WritesPostfixFormOrMessage) {
    const ConversionCase& conversion = GetParam();
    char resultSlot[LINE_CAPACITY];
    // The slot starts as an empty text followed by '#' bytes instead of zeros. A converter that
    // left out its terminator would let the string run on into them, and the comparison would
    // fail.
    std::memset(resultSlot, '#', sizeof resultSlot);
    resultSlot[0] = '\0';
    const char* result = reversepolish(resultSlot, conversion.expression);
    const bool succeeds = conversion.error == ConversionError::None;
    EXPECT_EQ(succeeds ? std::string_view(conversion.postfix) : errormessage(conversion.error),
              std::string(resultSlot));
    // Success returns the slot's own start; failure returns null, with the message left in the
    // slot.
    EXPECT_EQ(succeeds ? resultSlot : nullptr, result);
}

// What convertinfix tells of the same conversions: the error as a value and
// where it was found.
TEST_P(ReversePolishTest, TellsTheErrorAndItsPlace) {
    const ConversionCase& conversion = GetParam();
    char resultSlot[LINE_CAPACITY] = "";
    const ConversionOutcome outcome = convertinfix(resultSlot, conversion.expression);
    EXPECT_EQ(conversion.error, outcome.error);
    // The end is the terminator's place, after a failure as well as after a success.
    EXPECT_EQ(resultSlot + std::strlen(resultSlot), outcome.end);
    if (conversion.error != ConversionError::None) {
        EXPECT_EQ(conversion.position, outcome.errorPosition);
    }
}

// Runs both parameterized tests above once for each case of the table.
INSTANTIATE_TEST_SUITE_P(Cases, ReversePolishTest, testing::ValuesIn(CONVERSION_CASES));

// 50 operands and 49 plus signs make 99 characters, and without parentheses the postfix form is
// just as long. Equal priorities pop first, so a+a+a becomes aa+a+.
TEST(ReversePolishLimitsTest, LongestExpressionFillsTheSlot) {
    std::string expression = "a";
    std::string expected = "a";
    for (int operand = 1; operand < 50; ++operand) {
        expression += "+a";
        expected += "a+";
    }
    ASSERT_EQ(99U, expression.size());
    char resultSlot[LINE_CAPACITY + 1];
    resultSlot[0] = '\0';
    // A guard byte one past the capacity given to the converter; it changes if the terminator or
    // anything else is written too far.
    resultSlot[LINE_CAPACITY] = '!';
    ASSERT_NE(nullptr, reversepolish(resultSlot, expression.c_str()));
    EXPECT_EQ(expected, std::string(resultSlot));
    EXPECT_EQ('!', resultSlot[LINE_CAPACITY]);
}

TEST(ReversePolishLimitsTest, DeepNestingPostfixAndMessage) {
    const std::string open(49, '(');
    const std::string close(49, ')');
    char resultSlot[LINE_CAPACITY];
    resultSlot[0] = '\0';
    EXPECT_NE(nullptr, reversepolish(resultSlot, (open + "z" + close).c_str()));
    EXPECT_EQ("z", std::string(resultSlot));
    // The converter appends, so the slot must be emptied before it is used again, or the "z" of
    // the first run would stay in front.
    resultSlot[0] = '\0';
    // One closing parenthesis fewer, 48 for 49, leaves one opening unmatched at the end. The
    // message then stands alone, without the operand already written.
    EXPECT_EQ(nullptr, reversepolish(resultSlot, (open + "z" + close.substr(1)).c_str()));
    EXPECT_EQ(errormessage(ConversionError::MissingClosing), std::string(resultSlot));
}

// On success the form goes after the text that was there and the result points to the slot's
// start, not to the added part. On failure the message replaces everything, the earlier "xy" too.
TEST(ReversePolishLimitsTest, AppendsToTextAlreadyInTheSlot) {
    char resultSlot[LINE_CAPACITY] = "xy";
    EXPECT_EQ(resultSlot, reversepolish(resultSlot, "a+b"));
    EXPECT_EQ("xyab+", std::string(resultSlot));

    char failedSlot[LINE_CAPACITY] = "xy";
    EXPECT_EQ(nullptr, reversepolish(failedSlot, "a+b)"));
    EXPECT_EQ(errormessage(ConversionError::MissingOpening), std::string(failedSlot));
}

// The slot's room is the caller's to keep; a debug build checks it, so that
// a caller's slip stops there rather than overrunning the slot.
TEST(ReversePolishLimitsDeathTest, SlotWithoutRoomStopsADebugBuild) {
#ifdef NDEBUG
    // GTEST_SKIP returns from the test, so nothing below it runs in an optimised build.
    GTEST_SKIP() << "an optimised build does not check the slot's room; a debug build runs it";
#endif
    // Operands alone come out unchanged, so this text and its terminator fill an empty slot
    // exactly. With "x" already there it is one character too long, and the death test looks for
    // LINE_CAPACITY in what the stopped process writes to standard error.
    const std::string longest(LINE_CAPACITY - 1, 'a');
    char resultSlot[LINE_CAPACITY] = "";
    EXPECT_STREQ(longest.c_str(), reversepolish(resultSlot, longest.c_str()));
    char filled[LINE_CAPACITY] = "x";
    EXPECT_DEATH(reversepolish(filled, longest.c_str()), "LINE_CAPACITY");
}

TEST(ReversePolishLimitsTest, NeverWritesTheUnderflowNotice) {
    testing::internal::CaptureStdout();
    for (const ConversionCase& conversion : CONVERSION_CASES) {
        char resultSlot[LINE_CAPACITY];
        resultSlot[0] = '\0';
        reversepolish(resultSlot, conversion.expression);
    }
    // Flushed before the capture is read, so that text still buffered by stdio is counted.
    std::fflush(stdout);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

struct RankCase {
    const char* postfix;
    bool wellFormed;
};

// GoogleTest finds this overload by the argument's type and names a failing case by its quoted
// text, with unprintable bytes escaped.
void PrintTo(const RankCase& rank, std::ostream* stream) {
    *stream << testing::PrintToString(std::string(rank.postfix));
}

class FindRankTest : public testing::TestWithParam<RankCase> {};

// An operand adds 1 to the rank and an operator takes 1 away; the form is good if the rank stays
// above 0 and ends at 1. "ab+" goes 1, 2, 1 and passes; "abc" ends at 3. "a+b" goes 1, 0 and fails
// there, though counting on would bring it back to 1.
TEST_P(FindRankTest, DecidesWellFormedness) {
    EXPECT_EQ(GetParam().wellFormed, findrank(GetParam().postfix)) << GetParam().postfix;
}

INSTANTIATE_TEST_SUITE_P(Cases, FindRankTest,
                         testing::Values(RankCase{"a", true}, RankCase{"ab+", true}, RankCase{"abc*+", true},
                                         RankCase{"ab-c-", true}, RankCase{"abc^^", true}, RankCase{"12+", true},
                                         RankCase{"ab", false}, RankCase{"ab+c", false}, RankCase{"abc+", false},
                                         RankCase{"a+", false}, RankCase{"+", false}, RankCase{"ab*+", false},
                                         RankCase{"a+b", false}, RankCase{"+ab", false}, RankCase{"", false},
                                         RankCase{"a+b+", false}, RankCase{"abc", false},
                                         // Blanks and parentheses count as operators, anything else as operand.
                                         RankCase{"ab ", true}, RankCase{"ab(", true}, RankCase{"%.", false},
                                         RankCase{"%.+", true}, RankCase{"\xE9\xFF*", true}));

TEST(FindRankTest, ReadsNothingAfterTheTerminator) {
    const char text[] = {'a', '\0', 'b', '+', '\0'};
    EXPECT_TRUE(findrank(text));
    // The rank of an empty text is 0, which is not well formed; reading on to the 'a' would make
    // it 1 and turn the answer round.
    const char empty[] = {'\0', 'a', '\0'};
    EXPECT_FALSE(findrank(empty));
}

}  // namespace

}  // namespace postfix
