// The tutor's judgements and words: the hints, the verdict on a student's
// form (right, wrong, short, long, and where there is no form), the rules'
// table as the steps name it, the sentence of a step and where it counts
// its characters, the tree's captions, the value's verdicts, and the line
// that the report prints for a conversion.

#include "tutor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "conversion.h"

namespace postfix {

namespace {

const double NO_VALUES[256] = {};

double power(double base, double exponent) {
    return std::pow(base, exponent);
}

struct HintCase {
    std::string expression;
    HintKind kind;
    std::string words;
    std::string apply;
};

void PrintTo(const HintCase& hint, std::ostream* stream) {
    *stream << testing::PrintToString(hint.expression);
}

const HintCase HINT_CASES[] = {
    {"a + b * c", HintKind::Blanks, "Blanks may not stand inside an expression; without them it reads a+b*c.", "a+b*c"},
    {"(a\t+ b)", HintKind::Blanks, "Blanks may not stand inside an expression; without them it reads (a+b).", "(a+b)"},
    // Without its blanks it converts, but not well formed: no hint.
    {"a b", HintKind::None, "", ""},
    // Without its blanks it still has an error.
    {"a + b)", HintKind::None, "", ""},
    {"ab+c", HintKind::Adjacent,
     "Each operand is one letter or digit: ab is the two operands a and b, with no operator between them.", ""},
    {"1+23", HintKind::Adjacent,
     "Each operand is one letter or digit: 23 is the two operands 2 and 3, with no operator between them.", ""},
    // Not well formed, but no operands side by side.
    {"a+*b", HintKind::None, "", ""},
    {"(a)(b)", HintKind::None, "", ""},
    // Well formed, or an error of another kind: nothing to hint.
    {"ab+", HintKind::None, "", ""},
    {"a+b", HintKind::None, "", ""},
    {"ab%", HintKind::None, "", ""},
    {"", HintKind::None, "", ""},
};

class HintTest : public testing::TestWithParam<HintCase> {};

TEST_P(HintTest, NamesTheTroubleTheEngineSees) {
    const HintCase& expected = GetParam();
    const Hint hint = hintfor(convertsteps(expected.expression));
    EXPECT_EQ(expected.kind, hint.kind);
    EXPECT_EQ(expected.words, hint.words);
    EXPECT_EQ(expected.apply, hint.apply);
}

INSTANTIATE_TEST_SUITE_P(Hints, HintTest, testing::ValuesIn(HINT_CASES));

TEST(HintTest, KindsHaveTheirPageNames) {
    EXPECT_EQ("", HINT_NAMES[static_cast<int>(HintKind::None)]);
    EXPECT_EQ("blanks", HINT_NAMES[static_cast<int>(HintKind::Blanks)]);
    EXPECT_EQ("adjacent", HINT_NAMES[static_cast<int>(HintKind::Adjacent)]);
}

TEST(ResultSentenceTest, SaysTheResultTheMarkTheHintAndEveryUnclosedParenthesis) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a+b*c", "Postfix form: abc*+."},
        {"a+*b", "Postfix form: ab*+ ... NOT WELL-FORMED. The mark is at character 3."},
        {"ab+c",
         "Postfix form: abc+ ... NOT WELL-FORMED. The mark is at character 2. Each operand is one letter or "
         "digit: ab is the two operands a and b, with no operator between them."},
        {"a+", "Postfix form: a+ ... NOT WELL-FORMED. The mark is at the end of the expression."},
        {"a+b)", "Error: Invalid Expression; Missing at least one '(' parenthesis. The mark is at character 4."},
        {"a\xC3\x97"
         "b",
         "Error: Invalid Expression; Token not recognized. The mark is at character 2. The \xC3\x97 there is not one "
         "of the symbols this page converts."},
        {"  %",
         "Error: Invalid Expression; Token not recognized. The mark is at character 3. The % there is not one of the "
         "symbols this page converts."},
        {"", "Error: Invalid Expression; Token not recognized. The mark is at the end of the expression."},
        // Blanks around it are no part of it: the end is the expression's.
        {"  a+b)  ", "Error: Invalid Expression; Missing at least one '(' parenthesis. The mark is at character 6."},
        {"a + b",
         "Error: Invalid Expression; Whitespace inside expression. The mark is at character 2. Blanks may not "
         "stand inside an expression; without them it reads a+b."},
        {"(a",
         "Error: Invalid Expression; Missing at least one ')' parenthesis. The mark is at the end of the "
         "expression. Never closed: the ( at character 1."},
        {"(a+(b",
         "Error: Invalid Expression; Missing at least one ')' parenthesis. The mark is at the end of the "
         "expression. Never closed: the ( at characters 1 and 4."},
        {"((a)+((b)+(c",
         "Error: Invalid Expression; Missing at least one ')' parenthesis. The mark is at the end of "
         "the expression. Never closed: the ( at characters 1, 6 and 11."},
    };
    for (const auto& [expression, said] : cases) {
        const ConversionSteps steps = convertsteps(expression);
        EXPECT_EQ(said, resultsentence(steps, hintfor(steps))) << expression;
    }
}

// A form or a list of places of any length is said in words of a bounded
// length: the form's first 200 characters and its length, the first ten
// places of a ( never closed and the count of the others.
TEST(ResultSentenceTest, StaysShortForAnyLength) {
    std::string expression = "a";
    for (int operand = 0; operand < 150; ++operand) {
        expression += "+a";
    }
    ConversionSteps steps = convertsteps(expression);
    const std::string form = steps.conversion.postfix;
    ASSERT_EQ(301U, form.size());
    EXPECT_EQ("Postfix form: " + form.substr(0, 200) + "\u2026 (301 characters).", resultsentence(steps, Hint{}));
    const std::string exactly = expression.substr(0, 199);
    steps = convertsteps(exactly);
    ASSERT_EQ(199U, steps.conversion.postfix.size());
    EXPECT_EQ("Postfix form: " + steps.conversion.postfix + ".", resultsentence(steps, Hint{}));
    // Exactly 200 characters are said whole.
    steps = convertsteps("a" + std::string(199, 'b'));
    ASSERT_EQ(200U, steps.conversion.postfix.size());
    EXPECT_EQ(0U, resultsentence(steps, Hint{})
                      .rfind("Postfix form: " + steps.conversion.postfix + " ... NOT WELL-FORMED. The mark is at ", 0));
    // Operands side by side: a long form that fails the rank test.
    steps = convertsteps("a" + std::string(250, 'b'));
    EXPECT_EQ(0U, resultsentence(steps, Hint{})
                      .rfind("Postfix form: a" + std::string(199, 'b') +
                                 "\u2026 (251 characters) ... NOT WELL-FORMED. The mark is at ",
                             0));
    steps = convertsteps(std::string(12, '(') + "a");
    EXPECT_EQ(
        "Error: Invalid Expression; Missing at least one ')' parenthesis. The mark is at the end of the "
        "expression. Never closed: the ( at characters 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 2 more.",
        resultsentence(steps, Hint{}));
    steps = convertsteps(std::string(11, '(') + "a");
    EXPECT_NE(std::string::npos, resultsentence(steps, Hint{}).find("9, 10 and 1 more."));
    steps = convertsteps(std::string(10, '(') + "a");
    EXPECT_NE(std::string::npos, resultsentence(steps, Hint{}).find("8, 9 and 10."));
}

struct GuessCase {
    std::string expression;
    std::string guess;
    bool correct;
    std::size_t at;
    std::size_t step;
    std::string words;
    std::string holds = {};
};

void PrintTo(const GuessCase& guess, std::ostream* stream) {
    *stream << testing::PrintToString(guess.expression + " / " + guess.guess);
}

// a*b+c: steps a, *, b, +, c, end, writing a, -, b, *, c, + in turn. No
// verdict names the character that the form holds; what it holds is said
// apart, for a student who has seen that step.
const GuessCase GUESS_CASES[] = {
    {"a*b+c", "ab*c+", true, NO_PLACE, 6, "Right: the postfix form is ab*c+."},
    // Blanks and tabs in the guess are no part of it; its place counts them.
    {"a*b+c", " ab * c\t+ ", true, NO_PLACE, 6, "Right: the postfix form is ab*c+."},
    {"a*b+c", "abc*+", false, 2, 4,
     "Not quite: your form goes wrong at its 3rd character, marked; step 4 writes that place.",
     "The form has * there."},
    {"a*b+c", "a b\tc*+", false, 4, 4,
     "Not quite: your form goes wrong at its 3rd character, marked; step 4 writes that place.",
     "The form has * there."},
    {"a*b+c", "ba*c+", false, 0, 1,
     "Not quite: your form goes wrong at its 1st character, marked; step 1 writes that place.",
     "The form has a there."},
    {"a*b+c", "ab*c-", false, 4, 6,
     "Not quite: your form goes wrong at its 5th character, marked; step 6 writes that place.",
     "The form has + there."},
    {"a*b+c", "ab*", false, 3, 5, "Not quite: your form stops short after its 3 characters; step 5 writes the next.",
     "The form has c next."},
    {"a*b+c", "a ", false, 1, 3, "Not quite: your form stops short after its 1 character; step 3 writes the next.",
     "The form has b next."},
    {"a*b+c", "", false, 0, 1, "Not quite: no form is written yet; step 1 writes its first character.",
     "The form has a next."},
    {"a*b+c", "  ", false, 0, 1, "Not quite: no form is written yet; step 1 writes its first character.",
     "The form has a next."},
    {"a*b+c", "ab*c+d", false, 5, 6,
     "Not quite: your form runs on, marked, past the form's 5 characters; the last step ends it.",
     "The form ends there."},
    // Characters beyond ASCII are counted as characters, each once.
    {"a*b+c",
     "\xc3\xa9"
     "b",
     false, 0, 1, "Not quite: your form goes wrong at its 1st character, marked; step 1 writes that place.",
     "The form has a there."},
    {"a*b+c", "ab\xe2\x82\xac c", false, 2, 4,
     "Not quite: your form goes wrong at its 3rd character, marked; step 4 writes that place.",
     "The form has * there."},
    {"a", "\xc3\xa9 a", false, 0, 1,
     "Not quite: your form goes wrong at its 1st character, marked; step 1 writes that place.",
     "The form has a there."},
    {"a", "a\xc3\xa9", false, 1, 2,
     "Not quite: your form runs on, marked, past the form's 1 character; the last step ends it.",
     "The form ends there."},
    // The 11th, 12th and 13th are "th"; the step that writes a popped
    // operator is the one that pops it.
    {"a+b+c+d+e+f+g", "ab+c+d+e+f+gg", false, 12, 14,
     "Not quite: your form goes wrong at its 13th character, marked; step 14 writes that place.",
     "The form has + there."},
    {"a+b+c+d+e+f", "ab+c+d+e+ff", false, 10, 12,
     "Not quite: your form goes wrong at its 11th character, marked; step 12 writes that place.",
     "The form has + there."},
    // A form that is not well formed is still the form to hold it against,
    // but the converter's form is not right.
    {"a+*b", "ab*+", false, NO_PLACE, 5,
     "Not right: ab*+ is the form that the converter writes, but it fails the rank test: the expression is not "
     "well formed."},
    {"a+*b", "ab+*", false, 2, 5,
     "Not quite: your form goes wrong at its 3rd character, marked; step 5 writes that place.",
     "The form has * there."},
    {"()", "", false, NO_PLACE, 3,
     "Not right:  is the form that the converter writes, but it fails the rank test: the expression is not well "
     "formed."},
    {"()", "a", false, 0, 3,
     "Not quite: your form runs on, marked, past the form's 0 characters; the last step ends it.",
     "The form ends there."},
    // No form: the last step, where the error is found.
    {"a+b)", "ab+", false, NO_PLACE, 4,
     "The expression has no postfix form: Invalid Expression; Missing at least one '(' parenthesis."},
    {"", "a", false, NO_PLACE, 1, "The expression has no postfix form: Invalid Expression; Token not recognized."},
};

class GuessTest : public testing::TestWithParam<GuessCase> {};

TEST_P(GuessTest, SaysWhereTheGuessFirstDiffersAndTheStepThatWritesIt) {
    const GuessCase& expected = GetParam();
    const GuessVerdict verdict = judgeguess(convertsteps(expected.expression), expected.guess);
    EXPECT_EQ(expected.correct, verdict.correct);
    EXPECT_EQ(expected.at, verdict.at);
    EXPECT_EQ(expected.step, verdict.step);
    EXPECT_EQ(expected.words, verdict.words);
    EXPECT_EQ(expected.holds, verdict.holds);
}

INSTANTIATE_TEST_SUITE_P(Guesses, GuessTest, testing::ValuesIn(GUESS_CASES));

// Trying first, with `shown` steps shown and the end not yet: a verdict
// names no last step, tells no length and no fault, and what the form holds
// only where its step has been shown.
TEST(GuessTest, TellsNoMoreThanTheStepsShown) {
    const struct {
        std::string expression;
        std::string guess;
        std::size_t shown;
        std::size_t at;
        std::size_t step;
        std::string words;
    } cases[] = {
        // a*b+c: its last step, the sixth, writes the + at the form's end.
        {"a*b+c", "ab*c-", 5, 4, 0, "Not quite: your form goes wrong at its 5th character, marked."},
        {"a*b+c", "ab*c", 5, 4, 0, "Not quite: your form stops short after its 4 characters."},
        {"a*b+c", "abc*+", 3, 2, 4,
         "Not quite: your form goes wrong at its 3rd character, marked; step 4 writes that place."},
        {"a*b+c", "abc*+", 4, 2, 4,
         "Not quite: your form goes wrong at its 3rd character, marked; step 4 writes that place."},
        // Running on past the form tells its length: only not the form.
        {"a*b+c", "ab*c+d", 5, NO_PLACE, 0, "Not quite: that is not the postfix form."},
        {"a+b)", "ab+", 2, NO_PLACE, 0, "Not quite: that is not the postfix form."},
        {"a+b)", "x", 3, NO_PLACE, 0, "Not quite: that is not the postfix form."},
        {"a+*b", "ab*+", 2, NO_PLACE, 0,
         "Not right: ab*+ is the form that the converter writes, but it fails the rank test: the expression is not "
         "well formed."},
        {"a*b+c", "ab*c+", 2, NO_PLACE, 0, "Right: the postfix form is ab*c+."},
    };
    for (const auto& example : cases) {
        Telling telling;
        telling.end = false;
        telling.shown = example.shown;
        const ConversionSteps steps = convertsteps(example.expression);
        const GuessVerdict verdict = judgeguess(steps, example.guess, telling);
        EXPECT_EQ(example.words, verdict.words) << example.expression << " / " << example.guess;
        EXPECT_EQ(example.at, verdict.at) << example.expression << " / " << example.guess;
        EXPECT_EQ(example.step, verdict.step) << example.expression << " / " << example.guess;
        // What the form holds is told once the step that writes it is shown.
        const std::size_t writer = verdict.at == NO_PLACE ? 0 : judgeguess(steps, example.guess).step;
        EXPECT_EQ(writer != 0 && writer <= example.shown, !verdict.holds.empty())
            << example.expression << " / " << example.guess;
    }
}

// Each kind of step's pointer, the end's and an error's among them.
TEST(ChoiceHintTest, PointsAtWhatDecidesTheStep) {
    const struct {
        std::string expression;
        std::size_t index;
        std::string hint;
    } cases[] = {
        {"a*b+c", 0, "Is a an operand or an operator?"},
        {"a*b+c", 1, "What waits on the stack for the * at hand to be compared with?"},
        {"a*b+c", 3, "Compare the + at hand with the * on top: which binds tighter?"},
        {"a-b-c", 3, "Compare the - at hand with the - on top: they bind alike, so which way do they group?"},
        {"a*b+c", 5, "The expression is over: what still waits on the stack?"},
        {"(a+b)", 0, "A ( begins a group: what must it wait for?"},
        {"(a+b)", 2, "The ( on top opens a group: does the + at hand reach past it?"},
        {"(a+b)", 4, "Is there a ( waiting on the stack for this ), and what stands above it?"},
        {"a+b)", 3, "Is there a ( waiting on the stack for this ), and what stands above it?"},
        {"a b", 1, "May a blank stand inside an expression?"},
        {"a%b", 1, "Is % one of the symbols that the converter reads: an operand, an operator or a parenthesis?"},
        {"", 0, "Is there anything in the expression to convert?"},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(example.hint, choicehint(convertsteps(example.expression), example.index))
            << example.expression << " at " << example.index;
    }
}

TEST(OrdinalTest, EndsAsNumbersAreSaid) {
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},     {10, "10th"},   {11, "11th"},
        {12, "12th"},   {13, "13th"},   {14, "14th"},   {21, "21st"},   {22, "22nd"},   {23, "23rd"},
        {100, "100th"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {113, "113th"}, {1002, "1002nd"},
    };
    for (const auto& [number, said] : cases) {
        EXPECT_EQ(said, ordinal(number)) << number;
    }
}

TEST(StepRuleTest, EachStepNamesItsRuleFromTheTable) {
    // (a+b)*c^d-e): every rule, a pop-push among them, then an error.
    const ConversionSteps steps = convertsteps("(a+b)*c^d-e)");
    const std::vector<std::string> names = {"push",   "output", "push",   "output",   "close",  "push",
                                            "output", "push",   "output", "pop-push", "output", "error"};
    ASSERT_EQ(names.size(), steps.steps.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(names[index], stepkindname(steps, index)) << index;
        EXPECT_EQ(stepkindname(steps, index), steprulewords(steprule(steps, index)).name) << index;
    }
    const ConversionSteps ended = convertsteps("a");
    EXPECT_EQ(StepRule::End, steprule(ended, 1));
    EXPECT_EQ("end", stepkindname(ended, 1));
}

// The page lists the rules and offers their choices from the table, and
// tells them apart by name: each name, title and choice is said once.
TEST(StepRuleTest, EveryRuleHasWordsOfItsOwn) {
    std::set<std::string_view> names;
    std::set<std::string_view> titles;
    std::set<std::string_view> choices;
    for (const StepRuleWords& words : STEP_RULES) {
        EXPECT_FALSE(words.rule.empty()) << words.name;
        EXPECT_EQ('.', words.rule.back()) << words.name;
        names.insert(words.name);
        titles.insert(words.title);
        choices.insert(words.choice);
    }
    const std::set<std::string_view> expected = {"output", "push", "pop-push", "close", "end", "error"};
    EXPECT_EQ(expected, names);
    EXPECT_EQ(std::size(STEP_RULES), titles.size());
    EXPECT_EQ(std::size(STEP_RULES), choices.size());
}

TEST(ChoiceTest, JudgesTheRuleChosenAgainstTheStepsAndGivesTheReason) {
    // a*b+c: the + pops the *.
    const ConversionSteps steps = convertsteps("a*b+c");
    const std::string reason = "* binds tighter than +, so * goes first; nothing waits on the stack, so + waits there.";
    const ChoiceVerdict right = judgechoice(steps, 3, "pop-push");
    EXPECT_TRUE(right.correct);
    EXPECT_EQ("Right: " + reason, right.words);
    for (const StepRuleWords& rule : STEP_RULES) {
        if (rule.name != "pop-push") {
            const ChoiceVerdict wrong = judgechoice(steps, 3, rule.name);
            EXPECT_FALSE(wrong.correct) << rule.name;
            EXPECT_EQ("Not quite: operators are popped, then it is pushed, because " + reason, wrong.words)
                << rule.name;
        }
    }
    const ChoiceVerdict end = judgechoice(steps, 5, "end");
    EXPECT_TRUE(end.correct);
    EXPECT_EQ("Right: at the end every operator still waiting goes to the output, top first.", end.words);
    // An error's step, and a name that is no rule's.
    const ConversionSteps failed = convertsteps("a b");
    EXPECT_TRUE(judgechoice(failed, 1, "error").correct);
    EXPECT_EQ(
        "Not quite: it ends the conversion with an error, because a blank or a tab may not stand inside an "
        "expression.",
        judgechoice(failed, 1, "blank").words);
    // Each rule's choice begins the sentence as its button says it.
    const std::pair<std::string, std::string> starts[] = {
        {"a+b", "Not quite: it goes to the output, because"},
        {"(a)", "Not quite: it is pushed, nothing popped, because"},
        {"(a)", "Not quite: a ) pops to its ( and drops it, because"},
        {"a", "Not quite: at the end, all that waits is popped, because"},
    };
    const std::size_t indexes[] = {0, 0, 2, 1};
    for (std::size_t at = 0; at < std::size(starts); ++at) {
        const std::string words = judgechoice(convertsteps(starts[at].first), indexes[at], "error").words;
        EXPECT_EQ(0U, words.rfind(starts[at].second, 0)) << words;
    }
}

// The operators that a step sends out are the stack's topmost, marked by
// their places from the bottom; a "(" dropped, or one below, is no part.
TEST(PopsTest, JudgesTheOperatorsMarkedAgainstThoseTheStepPopped) {
    const struct {
        std::string expression;
        std::size_t index;
        std::vector<std::size_t> marked;
        bool correct;
        std::string words;
    } cases[] = {
        // a+b*c-d: at -, the stack is + * and both go.
        {"a+b*c-d",
         5,
         {0, 1},
         true,
         "Right: * and + leave the stack, in that order, because * binds tighter than -, so * goes first; - and + "
         "bind alike and group from the left, so + goes first; nothing waits on the stack, so - waits there."},
        {"a+b*c-d", 5, {1, 0, 1}, true, ""},
        {"a+b*c-d",
         5,
         {1},
         false,
         "Not quite: * and + leave the stack, in that order, because * binds tighter than -, so * goes first; - "
         "and + bind alike and group from the left, so + goes first; nothing waits on the stack, so - waits there."},
        {"a+b*c-d", 5, {0, 1, 2}, false, ""},
        // a+b*c: at the end both go; a+b: + alone.
        {"a+b*c", 5, {0, 1}, true, ""},
        {"a+b*c", 5, {1}, false, ""},
        {"a+b",
         3,
         {0},
         true,
         "Right: + leaves the stack, because at the end every operator still waiting goes to the output, top first."},
        // (a+b*c): at ), * and + go, and the ( at 0 leaves too, dropped.
        {"(a+b*c)",
         6,
         {0, 1, 2},
         true,
         "Right: * and + leave the stack, in that order, and the ( under it, dropped, because a ) ends its group: "
         "what waits above its ( goes to the output, and the ( is dropped."},
        {"(a+b*c)", 6, {1, 2}, false, ""},
        // (a+b)*c: at ), + and its ( leave.
        {"(a+b)*c", 4, {0, 1}, true, ""},
        {"(a+b)*c", 4, {1}, false, ""},
        // a-(b)*c: at ), nothing above the ( waits: the ( alone leaves, and
        // the - under it stays.
        {"a-(b)*c",
         4,
         {1},
         true,
         "Right: the ( leaves the stack, dropped, because a ) ends its group: nothing waits above its (, which is "
         "dropped."},
        {"a-(b)*c", 4, {}, false, ""},
        {"a-(b)*c", 4, {0, 1}, false, ""},
        // A place marked twice is marked once; one off the stack is wrong.
        {"a+b", 3, {0, 0}, true, ""},
        {"a+b", 3, {0, 1}, false, ""},
        // a^b^c at the second ^: nothing pops.
        {"a^b^c", 3, {}, true, ""},
        {"a^b^c", 3, {0}, false, ""},
    };
    for (const auto& example : cases) {
        const PopsVerdict verdict = judgepops(convertsteps(example.expression), example.index, example.marked);
        EXPECT_EQ(example.correct, verdict.correct) << example.expression << " at " << example.index;
        if (!example.words.empty()) {
            EXPECT_EQ(example.words, verdict.words) << example.expression << " at " << example.index;
        }
    }
}

struct SentenceCase {
    std::string expression;
    std::size_t index;
    bool asking;
    std::string sentence;
};

void PrintTo(const SentenceCase& sentence, std::ostream* stream) {
    *stream << testing::PrintToString(sentence.expression) << " step " << sentence.index;
}

const SentenceCase SENTENCE_CASES[] = {
    {"a*b+c", 0, false,
     "Step 1 of 6, a at character 1: to the output. Why: an operand goes straight to the output, in the order it "
     "comes."},
    {"a*b+c", 3, false,
     "Step 4 of 6, + at character 4: pop * to the output, push +. Why: * binds tighter than +, so * goes first; "
     "nothing waits on the stack, so + waits there."},
    {"a*b+c", 5, false,
     "Step 6 of 6, end at the end: pop + to the output. Why: at the end every operator still waiting goes to the "
     "output, top first."},
    {"a*b+c", 3, true, "Step 4 of 6, + at character 4: your turn. What happens?"},
    {"a*b+c", 5, true, "Step 6 of 6, end at the end: your turn. What happens?"},
    // An error's message keeps its one full stop.
    {"a%b", 1, false,
     "Step 2 of 2, % at character 2: Invalid Expression; Token not recognized. Why: it is not one of the symbols "
     "this page converts."},
    // A first character that is no token is not the empty expression.
    {"%a", 0, false,
     "Step 1 of 1, % at character 1: Invalid Expression; Token not recognized. Why: it is not one of the symbols "
     "this page converts."},
    {"", 0, false,
     "Step 1 of 1, end at the end: Invalid Expression; Token not recognized. Why: an empty expression has no "
     "operand."},
    // The blanks trimmed in front count, one character each; the end stands
    // at the end, whatever blanks trail it.
    {"  a+b)", 3, false,
     "Step 4 of 4, ) at character 6: pop + to the output, no ( to pop: Invalid Expression; Missing at least one "
     "'(' parenthesis. Why: a ) needs a ( on the stack to end its group, and none is left."},
    {"a+b  ", 3, true, "Step 4 of 4, end at the end: your turn. What happens?"},
    {"a b", 1, true, "Step 2 of 2, blank at character 2: your turn. What happens?"},
    // A character beyond ASCII ends the conversion where it stands, and is
    // shown as itself.
    {"\xC3\xA9+a", 0, true, "Step 1 of 1, \xC3\xA9 at character 1: your turn. What happens?"},
    {"(\xF0\x9F\x98\x80", 1, true, "Step 2 of 2, \xF0\x9F\x98\x80 at character 2: your turn. What happens?"},
    {"a\xC3\x97"
     "b",
     1, false,
     "Step 2 of 2, \xC3\x97 at character 2: Invalid Expression; Token not recognized. Why: it is not one of the "
     "symbols this page converts."},
};

class SentenceTest : public testing::TestWithParam<SentenceCase> {};

TEST_P(SentenceTest, TellsTheStep) {
    const SentenceCase& expected = GetParam();
    EXPECT_EQ(expected.sentence, stepsentence(convertsteps(expected.expression), expected.index, expected.asking));
    // Uncounted, the same without " of N".
    std::string uncounted = expected.sentence;
    uncounted.erase(uncounted.find(" of "), uncounted.find(',') - uncounted.find(" of "));
    EXPECT_EQ(uncounted, stepsentence(convertsteps(expected.expression), expected.index, expected.asking, false));
}

INSTANTIATE_TEST_SUITE_P(Sentences, SentenceTest, testing::ValuesIn(SENTENCE_CASES));

// A step's symbol as the student wrote it: each character whole, and a
// replacement mark for bytes that are no character or cannot be seen.
TEST(SymbolShownTest, ShowsTheCharacterItselfOrAReplacementMark) {
    const char* const REPLACEMENT = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"a\xC3\x97"
         "b",
         "\xC3\x97"},  // two bytes
        {"a\xE2\x88\x92"
         "b",
         "\xE2\x88\x92"},                           // three: the minus sign
        {"a\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four
        {"a\xC2\xA0", "\xC2\xA0"},                  // the first character past the controls
        {"a\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // the last character
        {"a\xED\x9F\xBF", "\xED\x9F\xBF"},          // the last before the surrogates
        {"a\xE0\xA0\x80", "\xE0\xA0\x80"},          // the first three-byte one
        {"a\xEF\xBC\x8B"
         "b",
         "\xEF\xBC\x8B"},                           // the fullwidth plus, past the surrogates
        {"a\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},  // the first four-byte one
        {"a\xC3", REPLACEMENT},                     // cut short at the end
        {"a\xC3(", REPLACEMENT},                    // cut short by another
        {"a\xE2\x88", REPLACEMENT},
        {"a\xE2\x88(", REPLACEMENT},
        {"a\xF0\x9F\x98(", REPLACEMENT},
        {"a\x80", REPLACEMENT},              // a continuation alone
        {"a\xC1\xBF", REPLACEMENT},          // overlong
        {"a\xE0\x9F\xBF", REPLACEMENT},      // overlong
        {"a\xF0\x8F\xBF\xBF", REPLACEMENT},  // overlong
        {"a\xED\xA0\x80", REPLACEMENT},      // a surrogate
        {"a\xF4\x90\x80\x80", REPLACEMENT},  // past U+10FFFF
        {"a\xF5\x80\x80\x80", REPLACEMENT},
        {"a\xC2\x85", REPLACEMENT},  // a control
        {"a\xC2\x9F", REPLACEMENT},
        {"a\x01", REPLACEMENT},
        {"a\x7F", REPLACEMENT},
        {"a\x1F", REPLACEMENT},
        {"a%", "%"},
        {"a~", "~"},
        {"a b", "blank"},
        {"a\tb", "tab"},
        {"a", "end"},
    };
    for (const auto& [expression, shown] : cases) {
        EXPECT_EQ(shown, symbolshown(convertsteps(expression), 1)) << testing::PrintToString(expression);
    }
    // Each step of a form that converts shows its own character.
    const ConversionSteps steps = convertsteps("(a+b)");
    for (std::size_t index = 0; index + 1 < steps.steps.size(); ++index) {
        EXPECT_EQ(std::string(1, "(a+b)"[index]), symbolshown(steps, index));
    }
}

// The reason for a character that cannot be read is the student's, where
// blanks in front shift it too; an empty expression keeps its own.
TEST(ReasonShownTest, NamesACharacterThatCannotBeRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"  %", "it is not one of the symbols this page converts"},
        {"a\xC3\x97", "it is not one of the symbols this page converts"},
        {"  ", "an empty expression has no operand"},
        {"a b", "a blank or a tab may not stand inside an expression"},
    };
    for (const auto& [expression, reason] : cases) {
        const ConversionSteps steps = convertsteps(expression);
        EXPECT_EQ(reason, reasonshown(steps, steps.steps.size() - 1)) << expression;
    }
}

TEST(StartSentenceTest, NamesTheFirstSymbolOrTheEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"(a+b)*c", "the first symbol, ( at character 1."},
        // Blanks in front are skipped to the first symbol, counted.
        {"  a", "the first symbol, a at character 3."},
        {"%a", "the first symbol, % at character 1."},
        {"\xC3\x97"
         "a",
         "the first symbol, \xC3\x97 at character 1."},
        {"", "the end."},
        {"   ", "the end."},
    };
    for (const auto& [expression, ending] : cases) {
        EXPECT_EQ(std::string("Nothing is done yet: the stack and the output are empty. Press Next to take ") + ending,
                  startsentence(convertsteps(expression)))
            << expression;
    }
}

TEST(SentenceTest, EndsWithOneFullStop) {
    EXPECT_EQ("push +.", sentenceof("push +"));
    EXPECT_EQ("Invalid Expression; Token not recognized.", sentenceof("Invalid Expression; Token not recognized."));
    EXPECT_EQ(".", sentenceof(""));
}

struct CaptionCase {
    std::string form;
    bool partial;
    bool formed;
    std::string caption;
};

void PrintTo(const CaptionCase& caption, std::ostream* stream) {
    *stream << testing::PrintToString(caption.form) << (caption.partial ? " so far" : "");
}

const CaptionCase CAPTION_CASES[] = {
    {"abc*+", false, true, "One tree: the form is well formed, its rank ends at 1."},
    {"", false, true, "The form is empty: no tree, rank 0."},
    {"ab", false, true,
     "2 trees are left: the rank ends at 2, the count of trees, where a well-formed form leaves one."},
    {"ab*+", false, true,
     "The trees stop at the operator that finds fewer than two trees before it: the rank falls to 0 or below there."},
    {"", false, false, "There is no form, so there is no tree."},
    {"ab+", false, false, "There is no form, so there is no tree."},
    // The output so far, whether or not the conversion ends in a form.
    {"", true, true, "Nothing is output yet, so no tree stands."},
    {"a", true, false,
     "The output so far stands for 1 tree, one for each operand that waits for an operator: its rank is 1."},
    {"abc", true, true,
     "The output so far stands for 3 trees, one for each operand that waits for an operator: its rank is 3."},
    {"a+", true, true,
     "The trees stop at the operator that finds fewer than two trees before it: the rank falls to 0 or below there."},
};

class CaptionTest : public testing::TestWithParam<CaptionCase> {};

TEST_P(CaptionTest, SaysWhatTheTreeShows) {
    const CaptionCase& expected = GetParam();
    EXPECT_EQ(expected.caption, treecaption(formtree(expected.form), expected.form, expected.partial, expected.formed));
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionTest, testing::ValuesIn(CAPTION_CASES));

// The form whose tree has `nodes` nodes, well formed: a, then b+ again.
std::string chainof(std::size_t nodes) {
    std::string form = "a";
    while (form.size() + 2 <= nodes) {
        form += "b+";
    }
    return form;
}

TEST(CaptionTest, ATreeIsDrawnUpToItsLimit) {
    const std::string drawn = chainof(DRAWN_NODES - 1);
    ASSERT_EQ(DRAWN_NODES - 1, drawn.size());
    EXPECT_EQ("One tree: the form is well formed, its rank ends at 1.",
              treecaption(formtree(drawn), drawn, false, true));
    // One node more than drawn, as the output so far: two trees.
    const std::string over = drawn + "c";
    ASSERT_EQ(DRAWN_NODES, over.size());
    EXPECT_EQ("The output so far stands for 2 trees, one for each operand that waits for an operator: its rank is 2.",
              treecaption(formtree(over), over, true, true));
    const std::string beyond = over + "d";
    EXPECT_EQ("The tree is drawn for forms of up to 400 characters; this form leaves 3 trees.",
              treecaption(formtree(beyond), beyond, false, true));
    const std::string one = chainof(DRAWN_NODES + 1);
    ASSERT_EQ(DRAWN_NODES + 1, one.size());
    EXPECT_EQ("The tree is drawn for forms of up to 400 characters; this form leaves 1 tree.",
              treecaption(formtree(one), one, false, true));
}

struct ValueCase {
    std::string form;
    bool partial;
    bool formed;
    std::string error;
    std::string stop;
};

void PrintTo(const ValueCase& value, std::ostream* stream) {
    *stream << testing::PrintToString(value.form) << (value.partial ? " so far" : "");
}

const ValueCase VALUE_CASES[] = {
    {"12+", false, true, "", ""},
    {"", false, true, "no value: the form is empty", ""},
    {"", false, false, "no value: there is no form, the expression has an error", ""},
    {"12", false, true, "no value: the form is not well formed; at its end more than one value is left, not one", ""},
    {"12*+", false, true,
     "no value: the form is not well formed; at the 4th symbol of the form, +, which finds fewer than two values", "+"},
    {"10/", false, true, "no value: a division by zero at the 3rd symbol of the form, /", "/"},
    {"a0/2+", false, true, "no value: a division by zero at the 3rd symbol of the form, /", "/"},
    // The output so far: no verdict until it is the form.
    {"", true, false, "no value yet: nothing is output so far", ""},
    // One value so far is a value.
    {"1", true, false, "", ""},
    {"12+", true, true, "", ""},
    {"123", true, true, "no value yet: the output so far leaves 3 values", ""},
    {"12+3", true, true, "no value yet: the output so far leaves 2 values", ""},
    {"1+", true, true,
     "no value: the form is not well formed; at the 2nd symbol of the form, +, which finds fewer than two values", "+"},
    {"10/", true, false, "no value: a division by zero at the 3rd symbol of the form, /", "/"},
};

class ValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueTest, SaysWhyThereIsNoValue) {
    const ValueCase& expected = GetParam();
    const FormValue evaluation = evaluateform(expected.form, NO_VALUES, power);
    const ValueWords words = valuewords(evaluation, expected.form, expected.partial, expected.formed);
    EXPECT_EQ(expected.error, words.error);
    EXPECT_EQ(expected.stop, words.stop);
    // No value yet is no error: the output so far is only short of the end.
    EXPECT_EQ(expected.error.rfind("no value yet", 0) == 0, words.pending);
}

INSTANTIATE_TEST_SUITE_P(Values, ValueTest, testing::ValuesIn(VALUE_CASES));

TEST(FormLettersTest, EachLetterOnceInTheOrderItComes) {
    EXPECT_EQ("abc", formletters("ab+c*a+"));
    EXPECT_EQ("xXy", formletters("x1X2y+x"));
    EXPECT_EQ("", formletters("12+"));
    // The ends of both ranges, and the bytes just outside them.
    EXPECT_EQ("azAZ", formletters("az+AZ*"));
    EXPECT_EQ("", formletters("@[`{"));
    EXPECT_EQ("", formletters(""));
}

TEST(RankWalkTest, StopsWhereFindrankStops) {
    const std::vector<RankStep> walk = rankwalkof("a+b");
    ASSERT_EQ(2U, walk.size());
    EXPECT_EQ('a', walk[0].character);
    EXPECT_EQ(1, walk[0].rank);
    EXPECT_EQ('+', walk[1].character);
    EXPECT_EQ(0, walk[1].rank);
    const std::vector<RankStep> whole = rankwalkof("ab*c+");
    ASSERT_EQ(5U, whole.size());
    EXPECT_EQ(1, whole.back().rank);
    EXPECT_TRUE(rankwalkof("").empty());
}

struct LineCase {
    std::string expression;
    std::string line;
};

TEST(ResultLineTest, IsTheReportsLine) {
    const std::vector<LineCase> cases = {
        {"a+b*c", "abc*+"},
        {"a+*b", "ab*+ ... NOT WELL-FORMED"},
        {"()", " ... NOT WELL-FORMED"},
        {"(a", "Invalid Expression; Missing at least one ')' parenthesis."},
        {"a b", "Invalid Expression; Whitespace inside expression."},
    };
    for (const LineCase& expected : cases) {
        const Conversion conversion = convertexpression(expected.expression);
        EXPECT_EQ(expected.line, resulttext(conversion)) << expected.expression;
        const ResultLine line = resultline(conversion);
        EXPECT_EQ(expected.line, std::string(line.shown) + std::string(line.suffix)) << expected.expression;
    }
}

// The output so far at every step is a start of the output at the last:
// its value, its words and its tree's counts, read at once from those of
// the whole, are those of the start evaluated and drawn afresh. Forms that
// end well, leave several values, stop at an operator, divide by zero, or
// hold no form.
TEST(FormPrefixTest, EveryStartReadsAsItselfEvaluated) {
    std::vector<double> values(256, 1);
    values['a'] = 2;
    values['b'] = 3;
    values['z'] = 0;
    for (const std::string whole : {"ab+c*", "abc*+d-", "ab", "a+b", "ab++c", "az/b+", "a", "aa^a^", "ab+cd+*"}) {
        const FormValue evaluation = evaluateform(whole, values.data(), power);
        const std::vector<RankStep> walk = rankwalkof(whole);
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            const std::string start = whole.substr(0, length);
            SCOPED_TRACE(whole + " to " + std::to_string(length));
            const FormValue afresh = evaluateform(start, values.data(), power);
            const FormPrefix prefix = formprefix(evaluation, length);
            EXPECT_EQ(afresh.steps.size(), prefix.steps);
            EXPECT_EQ(afresh.error, prefix.error);
            EXPECT_EQ(afresh.errorIndex, prefix.errorIndex);
            EXPECT_EQ(afresh.value, prefix.value);
            for (std::size_t step = 0; step < prefix.steps; ++step) {
                EXPECT_EQ(afresh.steps[step].value, evaluation.steps[step].value);
            }
            for (const bool partial : {false, true}) {
                for (const bool formed : {false, true}) {
                    const ValueWords expected = valuewords(afresh, start, partial, formed);
                    const ValueWords read = valuewords(prefix, evaluation, start, partial, formed);
                    EXPECT_EQ(expected.error, read.error);
                    EXPECT_EQ(expected.stop, read.stop);
                }
            }
            const FormTree tree = formtree(start);
            const TreeCounts counts = treecounts(walk, length);
            EXPECT_EQ(tree.roots.size(), counts.roots);
            EXPECT_EQ(tree.nodes.size(), counts.nodes);
            EXPECT_EQ(treecaption(tree, start, true, true), treecaption(counts.roots, counts.nodes, start, true, true));
        }
    }
}

}  // namespace

}  // namespace postfix
