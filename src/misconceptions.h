#ifndef POSTFIX_MISCONCEPTIONS_H
#define POSTFIX_MISCONCEPTIONS_H

// The wrong rules that students' wrong postfix forms come from: each a
// conversion of its own, and the tutor's reading of a wrong guess or a
// wrong choice as the work of one of them. Every text here is the page's
// own; in the words, `...` stands around what is written as code.

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion_steps.h"

namespace postfix {

enum class Misconception : unsigned char {
    None,
    LeftPower,       // ^ grouped from the left, as the other operators are
    OneLevel,        // every operator at one level, grouped from the left
    LevelsSwapped,   // + - binding tighter than * / (^ as it is)
    NoParentheses,   // the parentheses left out
    NoEqualPop,      // an operator pops only those that bind strictly tighter
    EndBottomFirst,  // at the end, the waiting operators popped from the bottom up
};

struct MisconceptionWords {
    std::string_view name;   // as the page names it: "left-power"; empty for None
    std::string_view words;  // what the rule gets wrong, and the right reading
    std::string_view title;  // the rule in a few words: "^ grouped from the left"
};

inline constexpr MisconceptionWords MISCONCEPTIONS[] = {
    {"", "", ""},
    {"left-power",
     "This is the form you get if `^` grouped from the left: `a^b^c` means `a^(b^c)`, so a `^` "
     "never pops a `^`.",
     "^ grouped from the left"},
    {"one-level",
     "This is the form you get if every operator bound alike: `*` and `/` bind tighter than `+` and "
     "`-`, and `^` tighter still, so `a+b*c` means `a+(b*c)`.",
     "every operator binding alike"},
    {"levels-swapped",
     "This is the form you get if `+` and `-` bound tighter than `*` and `/`: it is the other "
     "way round, so `a*b+c` means `(a*b)+c` and `a+b*c` means `a+(b*c)`.",
     "+ and - binding tighter than * and /"},
    {"no-parentheses",
     "This is the form you get if the parentheses were left out: what they enclose is one "
     "operand of the operators around it, so `(a+b)*c` is `ab+c*`.",
     "the parentheses left out"},
    {"no-equal-pop",
     "This is the form you get if an operator popped only those that bind more tightly: it pops "
     "those that bind alike too (but a `^` over a `^`), so `a-b-c` means `(a-b)-c`, `ab-c-`.",
     "popping only what binds more tightly"},
    {"end-bottom-first",
     "This is the form you get if the stack were emptied from the bottom at the end: the "
     "last operator in goes out first, so `a+b*c` is `abc*+`.",
     "the stack emptied from the bottom at the end"},
};
static_assert(sizeof MISCONCEPTIONS / sizeof MISCONCEPTIONS[0] ==
              static_cast<std::size_t>(Misconception::EndBottomFirst) + 1);

constexpr const MisconceptionWords& misconceptionwords(Misconception rule) {
    return MISCONCEPTIONS[static_cast<int>(rule)];
}

// The form that `rule` gives for the expression that `steps` converted;
// empty where the conversion ended in an error, which the wrong rules
// cannot be told apart by. For None, the engine's own form.
std::string wrongform(const ConversionSteps& steps, Misconception rule);

// The wrong rule whose form `written` is, its blanks and tabs aside: the
// first in the order above; None where the guess is right, is no rule's
// form, or the conversion ended in an error.
Misconception guessmisconception(const ConversionSteps& steps, std::string_view written);

// The wrong rule that would have made the choice `chosen` (a rule's name
// as STEP_RULES names it) at step `index`, where that choice is wrong: the
// first in the order above; None where no rule makes it.
Misconception choicemisconception(const ConversionSteps& steps, std::size_t index, std::string_view chosen);

}  // namespace postfix

#endif
