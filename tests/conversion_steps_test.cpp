// The conversion step by step as data: each step's symbol, place, stack,
// output, kind, pops and wording, the rank walk and its verdict, and the
// same conversion as convertexpression's.

#include "conversion_steps.h"

#include <gtest/gtest.h>

#include "conversion.h"

#include <string>
#include <vector>

namespace postfix {

namespace {

using namespace std::string_literals;

// A step, written as a line of the expectations: symbol, position, stack,
// output, kind, popped, action.
struct Step {
    // What stepsymbol must give: the character itself, "end" for the step past the last character,
    // "blank" for a space inside the expression, and a hexadecimal form such as 0xE9 or 0x00 for
    // the bytes here that are no token.
    std::string symbol;
    // Counted in the text as given, leading blanks included: in " a*b+c " the a stands at 1 and
    // the end step at 6, just past the c.
    std::size_t position;
    // The stack once the step is done, bottom first: "(-" has the - on top.
    std::string stack;
    // All the output written up to and including this step, not only what the step added.
    std::string output;
    StepKind kind;
    // The operators in the order they leave the stack, top first, so "a+*b" ends by popping "*+"
    // from the stack "+*". A "(" that is dropped is not among them; only the action tells of it.
    std::string popped;
    // On an error the action ends with the error's message, after the words for what was popped,
    // if anything was.
    std::string action;
};

// A conversion that fails has neither rank nor verdict, so both stay empty. An empty rank alone
// does not mean failure: "()" converts to an empty form, which has no rank steps but does have a
// verdict.
struct StepsCase {
    std::string expression;
    std::vector<Step> steps;
    std::vector<std::pair<char, long long>> rank;
    std::string verdict;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StepsCase; without it a failing case would be shown as the raw bytes of the struct.
// PrintToString quotes the expression and escapes its zero and other unprintable bytes.
void PrintTo(const StepsCase& steps, std::ostream* stream) {
    *stream << testing::PrintToString(steps.expression);
}

// These messages must be defined above STEPS_CASES, which joins them into its actions while the
// globals of this file are initialized, in the order they are defined. They are spelled out rather
// than taken from errormessage, so a change of wording there fails the table.
const std::string NO_OPENING = "Invalid Expression; Missing at least one '(' parenthesis.";
const std::string NO_CLOSING = "Invalid Expression; Missing at least one ')' parenthesis.";
const std::string NO_TOKEN = "Invalid Expression; Token not recognized.";

// The rank walk goes over the postfix form, not the expression: an operand adds 1 and an operator
// takes 1. So "ab*c+" runs 1, 2, 1, 2, 1, while "ab*+" runs 1, 2, 1, 0 and is not well formed.
// Steps stop at the first error, which makes "a b" end at its blank. Expressions with a zero byte
// need the s suffix, since a plain literal turned into a string would end at that byte.
const StepsCase STEPS_CASES[] = {
    {" a*b+c ",
     {
         {"a", 1, "", "a", StepKind::Operand, "", "to the output"},
         {"*", 2, "*", "a", StepKind::Push, "", "push *"},
         {"b", 3, "*", "ab", StepKind::Operand, "", "to the output"},
         {"+", 4, "+", "ab*", StepKind::Push, "*", "pop * to the output, push +"},
         {"c", 5, "+", "ab*c", StepKind::Operand, "", "to the output"},
         {"end", 6, "", "ab*c+", StepKind::End, "+", "pop + to the output"},
     },
     {{'a', 1}, {'b', 2}, {'*', 1}, {'c', 2}, {'+', 1}},
     "well formed: the rank ends at 1 and never falls to 0"},
    {"(a-b)^c",
     {
         {"(", 0, "(", "", StepKind::Push, "", "push ("},
         {"a", 1, "(", "a", StepKind::Operand, "", "to the output"},
         {"-", 2, "(-", "a", StepKind::Push, "", "push -"},
         {"b", 3, "(-", "ab", StepKind::Operand, "", "to the output"},
         {")", 4, "", "ab-", StepKind::Close, "-", "pop - to the output, drop ("},
         {"^", 5, "^", "ab-", StepKind::Push, "", "push ^"},
         {"c", 6, "^", "ab-c", StepKind::Operand, "", "to the output"},
         {"end", 7, "", "ab-c^", StepKind::End, "^", "pop ^ to the output"},
     },
     {{'a', 1}, {'b', 2}, {'-', 1}, {'c', 2}, {'^', 1}},
     "well formed: the rank ends at 1 and never falls to 0"},
    {"(a+b",
     {
         {"(", 0, "(", "", StepKind::Push, "", "push ("},
         {"a", 1, "(", "a", StepKind::Operand, "", "to the output"},
         {"+", 2, "(+", "a", StepKind::Push, "", "push +"},
         {"b", 3, "(+", "ab", StepKind::Operand, "", "to the output"},
         {"end", 4, "", "ab+", StepKind::Error, "+", "pop + to the output, a ( is left open: " + NO_CLOSING},
     },
     {},
     ""},
    {"a*b)",
     {
         {"a", 0, "", "a", StepKind::Operand, "", "to the output"},
         {"*", 1, "*", "a", StepKind::Push, "", "push *"},
         {"b", 2, "*", "ab", StepKind::Operand, "", "to the output"},
         {")", 3, "", "ab*", StepKind::Error, "*", "pop * to the output, no ( to pop: " + NO_OPENING},
     },
     {},
     ""},
    {"\t\xE9",
     {
         {"0xE9", 1, "", "", StepKind::Error, "", NO_TOKEN},
     },
     {},
     ""},
    // A zero byte is no token, and the error is there.
    {"a+b\0c"s,
     {
         {"a", 0, "", "a", StepKind::Operand, "", "to the output"},
         {"+", 1, "+", "a", StepKind::Push, "", "push +"},
         {"b", 2, "+", "ab", StepKind::Operand, "", "to the output"},
         {"0x00", 3, "+", "ab", StepKind::Error, "", NO_TOKEN},
     },
     {},
     ""},
    {"a\0"s,
     {
         {"a", 0, "", "a", StepKind::Operand, "", "to the output"},
         {"0x00", 1, "", "a", StepKind::Error, "", NO_TOKEN},
     },
     {},
     ""},
    {"(a\0"s,
     {
         {"(", 0, "(", "", StepKind::Push, "", "push ("},
         {"a", 1, "(", "a", StepKind::Operand, "", "to the output"},
         {"0x00", 2, "(", "a", StepKind::Error, "", NO_TOKEN},
     },
     {},
     ""},
    {" \0a"s,
     {
         {"0x00", 1, "", "", StepKind::Error, "", NO_TOKEN},
     },
     {},
     ""},
    {"a b\0"s,
     {
         {"a", 0, "", "a", StepKind::Operand, "", "to the output"},
         {"blank", 1, "", "a", StepKind::Error, "", "Invalid Expression; Whitespace inside expression."},
     },
     {},
     ""},
    {"a+*b",
     {
         {"a", 0, "", "a", StepKind::Operand, "", "to the output"},
         {"+", 1, "+", "a", StepKind::Push, "", "push +"},
         {"*", 2, "+*", "a", StepKind::Push, "", "push *"},
         {"b", 3, "+*", "ab", StepKind::Operand, "", "to the output"},
         {"end", 4, "", "ab*+", StepKind::End, "*+", "pop *+ to the output"},
     },
     {{'a', 1}, {'b', 2}, {'*', 1}, {'+', 0}},
     "NOT WELL-FORMED: the rank falls to 0 once the form reads ab*+"},
    {"ab",
     {
         {"a", 0, "", "a", StepKind::Operand, "", "to the output"},
         {"b", 1, "", "ab", StepKind::Operand, "", "to the output"},
         {"end", 2, "", "ab", StepKind::End, "", "nothing to pop"},
     },
     {{'a', 1}, {'b', 2}},
     "NOT WELL-FORMED: the rank ends at 2, not 1"},
    {"()",
     {
         {"(", 0, "(", "", StepKind::Push, "", "push ("},
         {")", 1, "", "", StepKind::Close, "", "drop ("},
         {"end", 2, "", "", StepKind::End, "", "nothing to pop"},
     },
     {},
     "NOT WELL-FORMED: the form is empty, of rank 0"},
};

// The fixture only carries the parameter. The plain TESTs below that share its name do not use it:
// the instantiated cases run in a suite called Cases/ConvertStepsTest, so the two do not clash.
class ConvertStepsTest : public testing::TestWithParam<StepsCase> {};

// Symbol, stack, output, popped and action are asked of the whole result by the step's index,
// while position and kind are read straight from the step. Each row thus checks both the recorded
// steps and the functions that put them into words.
TEST_P(ConvertStepsTest, TellsEveryStep) {
    const StepsCase& expected = GetParam();
    const ConversionSteps result = convertsteps(expected.expression);
    // An ASSERT, since the loop below indexes both lists by the expected length and would run past
    // the end of a shorter result.
    ASSERT_EQ(expected.steps.size(), result.steps.size());
    for (std::size_t index = 0; index < expected.steps.size(); ++index) {
        const Step& step = expected.steps[index];
        const ConversionStep& got = result.steps[index];
        EXPECT_EQ(step.symbol, stepsymbol(result, index)) << "step " << index;
        EXPECT_EQ(step.position, got.position) << "step " << index;
        EXPECT_EQ(step.stack, stepstack(result, index)) << "step " << index;
        EXPECT_EQ(step.output, stepoutput(result, index)) << "step " << index;
        EXPECT_EQ(step.kind, got.kind) << "step " << index;
        EXPECT_EQ(step.popped, steppopped(result, index)) << "step " << index;
        EXPECT_EQ(step.action, stepaction(result, index)) << "step " << index;
    }
    // The same guard for the rank walk. Where the conversion failed, both lists must be empty and
    // the loop does not run.
    ASSERT_EQ(expected.rank.size(), result.rank.size());
    for (std::size_t index = 0; index < expected.rank.size(); ++index) {
        EXPECT_EQ(expected.rank[index].first, result.rank[index].character) << "rank step " << index;
        EXPECT_EQ(expected.rank[index].second, result.rank[index].rank) << "rank step " << index;
    }
    EXPECT_EQ(expected.verdict, rankverdict(result));
    // The conversion is convertexpression's, and the last step's place is
    // where the error was found.
    const Conversion conversion = convertexpression(expected.expression);
    EXPECT_EQ(conversion.postfix, result.conversion.postfix);
    EXPECT_EQ(conversion.error, result.conversion.error);
    EXPECT_EQ(conversion.errorPosition, result.conversion.errorPosition);
    EXPECT_EQ(conversion.wellFormed, result.conversion.wellFormed);
    // Only an error ties the two places together. On success the last step stands at the end of
    // the expression, 6 for " a*b+c ", whereas the error position of a well-formed conversion is
    // 0.
    if (conversion.error != ConversionError::None) {
        EXPECT_EQ(conversion.errorPosition, result.steps.back().position);
        const std::string last = stepaction(result, result.steps.size() - 1);
        // Compares only the tail of the action, as words may stand before the message: "pop + to
        // the output, a ( is left open: " comes first for "(a+b". The action must be at least as
        // long as the message for the subtraction to hold.
        EXPECT_EQ(errormessage(conversion.error), last.substr(last.size() - errormessage(conversion.error).size()));
    }
}

// Each row becomes a test of its own, numbered by its place in the table, so a row added in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertStepsTest, testing::ValuesIn(STEPS_CASES));

// A zero byte is met as any byte that is no token, at its place: the same
// error, place and steps as a "%" there, but for the symbol shown.
TEST(ConvertStepsTest, AZeroByteIsNoTokenWhereItStands) {
    // The zero byte stands first, inside an open group, last, and before a tab that is cut off.
    // The s suffix keeps the byte and what follows it.
    for (const std::string& expression : {"\0a+b"s, "(a+\0b"s, "a+b\0"s, " (a\0\t"s}) {
        std::string other = expression;
        // Each expression holds a single zero byte, so replacing the first one found leaves none
        // in the other text, and both texts keep the same length and places.
        const std::size_t zero = other.find('\0');
        other[zero] = '%';
        const ConversionSteps zeroSteps = convertsteps(expression);
        const ConversionSteps otherSteps = convertsteps(other);
        const auto print = testing::PrintToString(expression);
        EXPECT_EQ(ConversionError::TokenNotRecognized, zeroSteps.conversion.error) << print;
        EXPECT_EQ(zero, zeroSteps.conversion.errorPosition) << print;
        EXPECT_EQ(otherSteps.conversion.errorPosition, zeroSteps.conversion.errorPosition) << print;
        ASSERT_EQ(otherSteps.steps.size(), zeroSteps.steps.size()) << print;
        for (std::size_t index = 0; index < zeroSteps.steps.size(); ++index) {
            // The last step is the one that met the bad byte. Its symbol is the one thing that may
            // differ, 0x00 against whatever is shown for the "%"; the steps before it must match
            // in their symbols too.
            const bool last = index + 1 == zeroSteps.steps.size();
            EXPECT_EQ(last ? "0x00" : stepsymbol(otherSteps, index), stepsymbol(zeroSteps, index)) << print;
            EXPECT_EQ(otherSteps.steps[index].kind, zeroSteps.steps[index].kind) << print << " step " << index;
            EXPECT_EQ(otherSteps.steps[index].position, zeroSteps.steps[index].position) << print;
            EXPECT_EQ(stepstack(otherSteps, index), stepstack(zeroSteps, index)) << print << " step " << index;
            EXPECT_EQ(stepoutput(otherSteps, index), stepoutput(zeroSteps, index)) << print << " step " << index;
            EXPECT_EQ(stepaction(otherSteps, index), stepaction(zeroSteps, index)) << print << " step " << index;
            EXPECT_EQ(stepreason(otherSteps, index), stepreason(zeroSteps, index)) << print << " step " << index;
        }
    }
}

// Expressions longer than a line of the program's file: the steps go on.
TEST(ConvertStepsTest, LongerThanALine) {
    std::string expression = "a";
    // The count starts at 1 because the first operand is already there: 150 operands and 149
    // operators make 299 characters.
    for (int operand = 1; operand < 150; ++operand) {
        expression += "+a";
    }
    const ConversionSteps result = convertsteps(expression);
    // One step for each character and one for the end, 300 here.
    EXPECT_EQ(expression.size() + 1, result.steps.size());
    // Without parentheses every character reaches the output, and the end step pops the last + ,
    // so its output is the finished form.
    EXPECT_EQ(result.conversion.postfix, stepoutput(result, result.steps.size() - 1));
    EXPECT_EQ(expression.size(), result.steps.back().position);
    // The walk has one entry for each character of the postfix form.
    EXPECT_EQ(result.conversion.postfix.size(), result.rank.size());
    EXPECT_TRUE(result.conversion.wellFormed);
}

}  // namespace

namespace {

// The bytes that `steps` holds on the heap: its vectors, and each string
// longer than fits inside its own record.
std::size_t heapbytes(const ConversionSteps& steps) {
    // A default string's capacity is what fits inside the string object, so only a greater
    // capacity means a block on the heap. The 1 added is for the terminating zero.
    const auto text = [](const std::string& string) {
        return string.capacity() > std::string().capacity() ? string.capacity() + 1 : 0;
    };
    // Capacity rather than size, since a vector that grows holds more room than it fills, and that
    // room is memory used as well.
    return steps.steps.capacity() * sizeof(ConversionStep) + text(steps.output) + text(steps.text) +
           steps.rank.capacity() * sizeof(RankStep) + text(steps.conversion.postfix);
}

// An expression of `length` characters about, of the kind named.
std::string longexpression(const std::string& kind, std::size_t length) {
    // The stack climbs to half the length, then falls back: for 1000 this gives 500 "(", one a and
    // 500 ")".
    if (kind == "nested") {
        return std::string(length / 2, '(') + "a" + std::string(length / 2, ')');
    }
    // The stack stays deep to the very end. Operands side by side are no error to the converter,
    // so each a gets its step, and the open "(" is met only once the text is over.
    if (kind == "unclosed") {
        return std::string(length / 2, '(') + std::string(length / 2, 'a');
    }
    std::string expression = "a";
    while (expression.size() < length) {
        // In a chain each + pops the one before it, so the stack stays shallow. A ^ groups from
        // the right and pops nothing, so a tower piles up every operator until the end. Two
        // characters are added at a time, so a length of 1000 gives 1001.
        expression += kind == "chain" ? "+a" : "^a";
    }
    return expression;
}

// The steps hold what changed at each step: their memory per character
// stays flat from 1,000 to 100,000 characters, where copies of the stack or
// of the output at every step would grow it a hundredfold.
TEST(ConvertStepsTest, MemoryGrowsWithTheExpression) {
    for (const std::string kind : {"nested", "unclosed", "chain", "power"}) {
        const std::string small = longexpression(kind, 1000);
        const std::string large = longexpression(kind, 100000);
        // Per character: the large expression's bytes times the small one's
        // length against the small one's bytes times the large one's.
        const std::size_t smallBytes = heapbytes(convertsteps(small));
        const std::size_t largeBytes = heapbytes(convertsteps(large));
        // Multiplying crosswise compares bytes per character without the rounding of a division.
        // The factor of 2 leaves room for spare capacity in the vectors, which depends on where
        // their growth stopped; a copy at every step would overshoot it by far.
        EXPECT_LT(largeBytes * small.size(), 2 * smallBytes * large.size()) << kind;
    }
}

// Each step's stack is the one before it, less what it popped, plus what it
// pushed; its output the one before it and what it sent.
TEST(ConvertStepsTest, EachStepChangesTheStepBefore) {
    // This expression has pops of one and of several operators, both kinds of grouping, closed
    // groups and a "(" left open at the end, so the replay below meets every kind of step but End.
    const ConversionSteps result = convertsteps("((a+b*c)^d^(e-f)/g)-h*(i");
    std::string stack;
    std::string output;
    for (std::size_t index = 0; index < result.steps.size(); ++index) {
        const ConversionStep& step = result.steps[index];
        const std::string_view popped = steppopped(result, index);
        // Must hold before the next lines, which step back over that many characters of the stack
        // and then shorten it by as many.
        ASSERT_GE(stack.size(), popped.size()) << index;
        // Popped operators are listed top first and the stack bottom first, so the stack is read
        // from its back.
        EXPECT_EQ(popped, std::string(stack.rbegin(), stack.rbegin() + static_cast<long>(popped.size()))) << index;
        output += popped;
        if (step.kind == StepKind::Operand) {
            output += stepsymbol(result, index);
        }
        stack.resize(stack.size() - popped.size());
        // Comes after the popped operators are gone, because they lay above the "(". Counting an
        // Error here is right only because this expression fails by an open "(": the last step
        // pops no operator and drops that "(", which leaves "-*". An expression that failed at a
        // bad token or a stray ")" would have no "(" to take off.
        if (step.kind == StepKind::Close || step.kind == StepKind::Error) {
            stack.pop_back();  // the "(" dropped, or left open
        }
        // A zero character stands for a step that pushed nothing. The push comes last, since a new
        // operator goes on top of what the pops left.
        if (step.pushed != '\0') {
            stack += step.pushed;
        }
        EXPECT_EQ(stack, stepstack(result, index)) << index;
        EXPECT_EQ(output, stepoutput(result, index)) << index;
    }
    // Makes sure that the replay did reach the open "(", the case that the pop above allows for.
    EXPECT_EQ(StepKind::Error, result.steps.back().kind);
}

}  // namespace

namespace {

// Each step's kind as a reader names it, a push that popped apart from one
// that did not.
TEST(ConvertStepsTest, EachStepHasItsKindsName) {
    const struct {
        const char* expression;
        // "pop-push" has no StepKind of its own: it is a Push that popped first, as the + in
        // "a*b+c" pops the *. The empty expression still has one step, its error.
        std::vector<std::string_view> kinds;
    } cases[] = {
        {"a*b+c", {"output", "push", "output", "pop-push", "output", "end"}},
        {"(a)^b", {"push", "output", "close", "push", "output", "end"}},
        {"a+b)", {"output", "push", "output", "error"}},
        {"(a", {"push", "output", "error"}},
        {"", {"error"}},
    };
    for (const auto& expected : cases) {
        const ConversionSteps steps = convertsteps(expected.expression);
        std::vector<std::string_view> kinds;
        for (std::size_t index = 0; index < steps.steps.size(); ++index) {
            kinds.push_back(stepkindname(steps, index));
        }
        // Comparing whole vectors also catches a step too many or too few.
        EXPECT_EQ(expected.kinds, kinds) << expected.expression;
    }
}

// The step that writes each character of the output, and none past it.
TEST(ConvertStepsTest, EachOutputCharacterHasTheStepThatWritesIt) {
    const struct {
        const char* expression;
        // "a+b*c" gives "abc*+": steps 0, 2 and 4 write the operands, and the end step, 5, writes
        // both operators. In "a+b)" the + is written by step 3, the one that fails, since the
        // steps keep their output even when the conversion has no postfix form.
        std::vector<std::size_t> writers;  // for each character of the output, then one past it
    } cases[] = {
        {"a+b*c", {0, 2, 4, 5, 5, NO_STEP}},
        {"(a-b)^c", {1, 3, 4, 6, 7, NO_STEP}},
        {"a+b)", {0, 2, 3, NO_STEP}},
        {"", {NO_STEP}},
    };
    for (const auto& expected : cases) {
        const ConversionSteps steps = convertsteps(expected.expression);
        std::vector<std::size_t> writers;
        // The bound is <= on purpose: the last round asks for the place just past the output,
        // which no step writes. For the empty expression it is the only round.
        for (std::size_t at = 0; at <= steps.output.size(); ++at) {
            writers.push_back(stepwriting(steps, at));
        }
        EXPECT_EQ(expected.writers, writers) << expected.expression;
    }
}

// The "(" that wait at the end of a conversion that leaves one open.
TEST(ConvertStepsTest, TheUnclosedParenthesesAreFound) {
    const struct {
        std::string expression;
        // Places in the text as given, outermost first. In " ((a)+(b*(c" the "(" at 2 is closed at
        // 4, so 1, 6 and 9 remain. "(a b" has none, because it fails at the blank before its end
        // is reached.
        std::vector<std::size_t> places;
    } cases[] = {
        {"(a", {0}}, {" ((a)+(b*(c", {1, 6, 9}}, {"(a+b)", {}}, {"a+b)", {}}, {"(a b", {}},
    };
    for (const auto& expected : cases) {
        EXPECT_EQ(expected.places, unclosedplaces(convertsteps(expected.expression))) << expected.expression;
    }
}

// Why each step did what it did, from the levels of the operators that it
// compared.
TEST(ConvertStepsTest, EachStepSaysWhy) {
    const struct {
        const char* expression;
        // An index into the steps, which equals the character's place as none of these expressions
        // begins with a blank.
        std::size_t step;
        // A step that pops gives one clause for each pop, then one for why the new operator stays.
        // At the - of "a+b*c-d" the stack is "+*": the * goes as it binds tighter, the + as it
        // binds alike, and then nothing is left to compare with.
        const char* reason;
    } cases[] = {
        {"a+b*c", 0, "an operand goes straight to the output, in the order it comes"},
        {"a+b*c", 1, "nothing waits on the stack, so + waits there"},
        {"a+b*c", 3, "* binds tighter than + below it, so + waits"},
        {"a-b+c", 3,
         "+ and - bind alike and group from the left, so - goes first; nothing waits on the stack, so + "
         "waits there"},
        {"a*b-c", 3, "* binds tighter than -, so * goes first; nothing waits on the stack, so - waits there"},
        {"a+b*c-d", 5,
         "* binds tighter than -, so * goes first; - and + bind alike and group from the left, so + "
         "goes first; nothing waits on the stack, so - waits there"},
        {"a^b^c", 3, "^ groups from the right, so the ^ below waits"},
        {"(a+b)", 0, "a ( opens a group: it waits on the stack for its )"},
        {"(a+b)", 2, "the ( below it opens a group, so + waits on it"},
        {"(a+b)", 4, "a ) ends its group: what waits above its ( goes to the output, and the ( is dropped"},
        {"(a)", 2, "a ) ends its group: nothing waits above its (, which is dropped"},
        {"a+b", 3, "at the end every operator still waiting goes to the output, top first"},
        {"a", 1, "at the end nothing waits on the stack"},
        {"a)", 1, "a ) needs a ( on the stack to end its group, and none is left"},
        {"(a", 2, "a ( on the stack was never ended by a )"},
        {"a b", 1, "a blank or a tab may not stand inside an expression"},
        {"a%", 1, "this character is no operand, operator or parenthesis"},
        {"", 0, "an empty expression has no operand"},
    };
    for (const auto& expected : cases) {
        const ConversionSteps steps = convertsteps(expected.expression);
        // Guards the index, and being an ASSERT it ends the whole test, so the cases after a
        // failing one are not run.
        ASSERT_LT(expected.step, steps.steps.size()) << expected.expression;
        EXPECT_EQ(expected.reason, stepreason(steps, expected.step))
            << expected.expression << " step " << expected.step;
    }
}

// The comparison that decided a step: with the operator or ( left below
// what it pushed, else with the last operator it popped; none where it
// compared nothing.
TEST(ConvertStepsTest, EachComparingStepSaysWhatItComparedAndWhy) {
    const struct {
        const char* expression;
        std::size_t step;
        // What remains below decides if anything does, even after pops: the - in "a+(b*c-d)" pops
        // the * and then rests on the "(", so it is Below. The + in "a-b*c+d" empties the stack,
        // so the last operator popped, the -, is named.
        ComparedWith with;
        // Empty exactly where nothing was compared: for operands, parentheses, the end, errors,
        // and an operator pushed onto an empty stack.
        const char* words;
    } cases[] = {
        {"a+b*c", 3, ComparedWith::Below, "* binds tighter than + below it, so + waits"},
        {"a^b^c", 3, ComparedWith::Below, "^ groups from the right, so the ^ below waits"},
        {"(a+b)", 2, ComparedWith::Below, "the ( below it opens a group, so + waits on it"},
        // Popped down to a (, the ( decides.
        {"a+(b*c-d)", 6, ComparedWith::Below, "the ( below it opens a group, so - waits on it"},
        {"a-b*c+d", 5, ComparedWith::Popped, "+ and - bind alike and group from the left, so - goes first"},
        {"a*b-c", 3, ComparedWith::Popped, "* binds tighter than -, so * goes first"},
        {"a+b", 1, ComparedWith::Nothing, ""},  // onto an empty stack
        {"a+b", 0, ComparedWith::Nothing, ""},
        {"a+(b", 2, ComparedWith::Nothing, ""},  // a ( compares nothing
        {"(a+b)", 4, ComparedWith::Nothing, ""},
        {"a+b", 3, ComparedWith::Nothing, ""},
        {"a+%", 2, ComparedWith::Nothing, ""},
    };
    for (const auto& expected : cases) {
        const ConversionSteps steps = convertsteps(expected.expression);
        ASSERT_LT(expected.step, steps.steps.size()) << expected.expression;
        const StepComparison comparison = stepcomparison(steps, expected.step);
        EXPECT_EQ(expected.with, comparison.with) << expected.expression << " step " << expected.step;
        EXPECT_EQ(expected.words, comparison.words) << expected.expression << " step " << expected.step;
    }
}

}  // namespace

}  // namespace postfix
