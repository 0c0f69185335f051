// The wrong rules: the form each gives for a table of expressions, written
// out by hand; the guess verdict that names a rule back from its form; and
// the wrong choices at a step that a rule would have made.

#include "misconceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace postfix {

namespace {

std::string formby(const std::string& expression, Misconception rule) {
    return wrongform(convertsteps(expression), rule);
}

struct WrongFormCase {
    std::string expression;
    Misconception rule;
    std::string form;
};

void PrintTo(const WrongFormCase& example, std::ostream* stream) {
    *stream << example.expression << " by " << misconceptionwords(example.rule).name;
}

const WrongFormCase WRONG_FORM_CASES[] = {
    // The right forms: abc^^, abc*+, abc-*d+, ab-c-, ab*c+, abc*+.
    {"a^b^c", Misconception::None, "abc^^"},
    {"a^b^c", Misconception::LeftPower, "ab^c^"},
    {"a^b^c", Misconception::OneLevel, "ab^c^"},
    {"a^b^c", Misconception::LevelsSwapped, "abc^^"},
    {"a^b^c", Misconception::NoEqualPop, "abc^^"},
    {"a+b*c", Misconception::LeftPower, "abc*+"},
    {"a+b*c", Misconception::OneLevel, "ab+c*"},
    {"a+b*c", Misconception::LevelsSwapped, "ab+c*"},
    {"a+b*c", Misconception::EndBottomFirst, "abc+*"},
    {"a*b+c", Misconception::LevelsSwapped, "abc+*"},
    {"a*b+c", Misconception::OneLevel, "ab*c+"},
    {"a*b^c", Misconception::LevelsSwapped, "abc^*"},
    {"a-b-c", Misconception::NoEqualPop, "abc--"},
    {"a-b-c", Misconception::OneLevel, "ab-c-"},
    {"a*b/c", Misconception::NoEqualPop, "abc/*"},
    {"a+b*c^d", Misconception::EndBottomFirst, "abcd+*^"},
    {"a+b*c^d", Misconception::OneLevel, "ab+c*d^"},
    {"a*(b+c)-d", Misconception::NoParentheses, "ab*c+d-"},
    {"a*(b+c)-d", Misconception::None, "abc+*d-"},
    {"(a+b)*(c-d)", Misconception::NoParentheses, "abc*+d-"},
    {"(a+b)*(c-d)", Misconception::EndBottomFirst, "ab+cd-*"},
    {"a-(b*c+d)", Misconception::EndBottomFirst, "abc*d+-"},
    {"a-(b*c+d)", Misconception::LevelsSwapped, "abcd+*-"},
    // An expression with an error gives no form by any rule.
    {"a+(b", Misconception::NoParentheses, ""},
    {"a b", Misconception::OneLevel, ""},
};

class WrongFormTest : public testing::TestWithParam<WrongFormCase> {};

TEST_P(WrongFormTest, ConvertsByTheWrongRule) {
    EXPECT_EQ(GetParam().form, formby(GetParam().expression, GetParam().rule));
}

INSTANTIATE_TEST_SUITE_P(Table, WrongFormTest, testing::ValuesIn(WRONG_FORM_CASES));

// Each rule's form, written as a guess, is named back as that rule, or as
// an earlier one that gives the same form; the right form names none.
TEST(GuessMisconceptionTest, NamesTheRuleWhoseFormTheGuessIs) {
    const struct {
        std::string expression;
        std::string guess;
        Misconception named;
    } cases[] = {
        {"a^b^c", "ab^c^", Misconception::LeftPower},
        {"a+b*c", "ab+c*", Misconception::OneLevel},
        {"a*b+c", "abc+*", Misconception::LevelsSwapped},
        {"a*(b+c)-d", "ab*c+d-", Misconception::NoParentheses},
        {"a-b-c", "abc--", Misconception::NoEqualPop},
        {"a-b*c", "abc-*", Misconception::EndBottomFirst},
        // Blanks and tabs in the guess are no part of it.
        {"a-b-c", " abc - -\t", Misconception::NoEqualPop},
        // Right, or wrong by no rule, or with no form to hold it against.
        {"a^b^c", "abc^^", Misconception::None},
        {"a^b^c", "abc^", Misconception::None},
        {"a^b^c", "", Misconception::None},
        {"a+(b", "ab+", Misconception::None},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(misconceptionwords(example.named).name,
                  misconceptionwords(guessmisconception(convertsteps(example.expression), example.guess)).name)
            << example.expression << " guessed " << example.guess;
    }
}

// Every rule that changes a form is named back from it, on expressions
// where each one's form stands apart from the others'.
TEST(GuessMisconceptionTest, EachRuleIsNamedBackOnAnExpressionOfItsOwn) {
    const std::pair<Misconception, std::string> cases[] = {
        {Misconception::LeftPower, "a^b^c"},     {Misconception::OneLevel, "a+b*c"},
        {Misconception::LevelsSwapped, "a*b+c"}, {Misconception::NoParentheses, "(a+b)*c"},
        {Misconception::NoEqualPop, "a-b-c"},    {Misconception::EndBottomFirst, "a-b^c"},
    };
    for (const auto& [rule, expression] : cases) {
        const ConversionSteps steps = convertsteps(expression);
        const std::string form = wrongform(steps, rule);
        EXPECT_NE(steps.conversion.postfix, form) << expression;
        EXPECT_EQ(misconceptionwords(rule).name, misconceptionwords(guessmisconception(steps, form)).name)
            << expression;
    }
}

TEST(MisconceptionWordsTest, EveryRuleHasItsNameAndWords) {
    const std::string names[] = {
        "", "left-power", "one-level", "levels-swapped", "no-parentheses", "no-equal-pop", "end-bottom-first"};
    for (std::size_t rule = 0; rule < std::size(names); ++rule) {
        const MisconceptionWords& words = misconceptionwords(static_cast<Misconception>(rule));
        EXPECT_EQ(names[rule], words.name);
        EXPECT_EQ(rule != 0, words.words.rfind("This is the form you get if ", 0) == 0) << names[rule];
    }
}

// A wrong choice at an operator's step is named where a wrong rule would
// have popped, or not, as the student chose.
TEST(ChoiceMisconceptionTest, NamesTheRuleThatWouldHaveChosenSo) {
    const struct {
        std::string expression;
        std::size_t index;
        std::string chosen;
        Misconception named;
    } cases[] = {
        // The second ^ pushes over the first; grouped from the left it pops.
        {"a^b^c", 3, "pop-push", Misconception::LeftPower},
        // * pushes over +; at one level it pops.
        {"a+b*c", 3, "pop-push", Misconception::OneLevel},
        // + pops *; with the levels swapped it is pushed.
        {"a*b+c", 3, "push", Misconception::LevelsSwapped},
        // The second - pops the first; popping only tighter, it is pushed.
        {"a-b-c", 3, "push", Misconception::NoEqualPop},
        // + over the ( pushes; without the parentheses it pops *.
        {"a*(b+c)", 4, "pop-push", Misconception::NoParentheses},
        // Two ( in a row: without the parentheses, + meets the * under both.
        {"a*((b+c))", 5, "pop-push", Misconception::NoParentheses},
        // A wrong choice that no rule makes, a right choice, and a step
        // that is no operator's.
        {"a+b*c", 3, "output", Misconception::None},
        {"a+b*c", 3, "push", Misconception::None},
        {"a^b^c", 3, "push", Misconception::None},
        {"a+b*c", 0, "push", Misconception::None},
        {"(a+b)", 0, "pop-push", Misconception::None},
        {"a+b*c", 5, "output", Misconception::None},
        // The first operator meets an empty stack under every rule, as
        // does one after a group closed.
        {"a+b", 1, "pop-push", Misconception::None},
        {"(a*b)+c", 5, "pop-push", Misconception::None},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(
            misconceptionwords(example.named).name,
            misconceptionwords(choicemisconception(convertsteps(example.expression), example.index, example.chosen))
                .name)
            << example.expression << " at step " << example.index << ": " << example.chosen;
    }
}

}  // namespace

}  // namespace postfix
