#ifndef POSTFIX_STEP_RULES_H
#define POSTFIX_STEP_RULES_H

// The six rules that a step of the conversion follows, as a reader learns
// them: the one table of their names and words, which the steps name
// (conversion_steps.h), the tutor asks about and the page lists. In the
// words, `...` stands around what is written as code.

#include "standard_check.h"

#include <cstddef>
#include <string_view>

namespace postfix {

enum class StepRule : unsigned char { Output, Push, PopPush, Close, End, Error };

struct StepRuleWords {
    std::string_view name;    // as a step's kind is named: "pop-push"
    std::string_view title;   // "Pop, then push"
    std::string_view rule;    // the rule in force, a sentence after the title
    std::string_view choice;  // what happens, as a student picks it
};

inline constexpr StepRuleWords STEP_RULES[] = {
    {"output", "Output", "an operand goes straight to the output.", "It goes to the output"},
    {"push", "Push", "an operator or `(` with nothing to pop before it waits on the stack.",
     "It is pushed, nothing popped"},
    {"pop-push", "Pop, then push",
     "an operator first sends to the output every waiting operator that binds at least as tightly as itself "
     "(but a `^` over a `^`, which groups from the right), then waits itself.",
     "Operators are popped, then it is pushed"},
    {"close", "Close", "a `)` sends out what waits above its `(`, and drops the `(`.",
     "A ) pops to its ( and drops it"},
    {"end", "End", "at the end, all that still waits goes out, top first.", "At the end, all that waits is popped"},
    {"error", "Error",
     "a character that is no token, a blank, or a parenthesis without its partner ends the conversion.",
     "It ends the conversion with an error"},
};
static_assert(sizeof STEP_RULES / sizeof STEP_RULES[0] == static_cast<std::size_t>(StepRule::Error) + 1);

constexpr const StepRuleWords& steprulewords(StepRule rule) {
    return STEP_RULES[static_cast<int>(rule)];
}

// The name of `rule` as it is spelled here: "PopPush"; its name as a
// reader names it is steprulewords(rule).name, "pop-push".
constexpr std::string_view to_string(StepRule rule) {
    constexpr std::string_view NAMES[] = {"Output", "Push", "PopPush", "Close", "End", "Error"};
    return NAMES[static_cast<int>(rule)];
}

}  // namespace postfix

#endif
