// The wrong rules, each a conversion by the shunting of operators that the
// engine does, with one of its choices made wrongly.

#include "misconceptions.h"

#include <algorithm>

#include "engine_core.h"
#include "tutor.h"

namespace {

// The cast keeps a byte above 127 from indexing before the table where plain char is signed.
int priorityof(char character) {
    return core::CHARACTERS.priorities[static_cast<unsigned char>(character)];
}

// Whether `arriving` pops the operator `waiting` off the stack by `rule`.
bool pops(Misconception rule, char waiting, char arriving) {
    const int below = priorityof(waiting);
    const int above = priorityof(arriving);
    switch (rule) {
        case Misconception::LeftPower:
            // Equal priorities pop here even for ^, so `a^b^c` gives `ab^c^`: the second ^ meets a
            // waiting ^ and 5 >= 5 holds.
            return below >= above;
        case Misconception::OneLevel:
            return true;
        case Misconception::LevelsSwapped: {
            // + - and * / trade places; ^ stays above both, grouping from
            // the right.
            const int sum = priorityof('+');
            const int product = priorityof('*');
            // Maps 3 to 4 and 4 to 3, and leaves 5 alone. For `a*b+c` the waiting * counts as 3
            // and the arriving + as 4, so * stays and the form is `abc+*`.
            const auto level = [&](int priority) {
                return priority == sum ? product : priority == product ? sum : priority;
            };
            return level(below) > level(above) || (level(below) == level(above) && arriving != '^');
        }
        case Misconception::NoEqualPop:
            return below > above;
        default:
            // The engine's own test: the table gives the lowest waiting priority that the arriving
            // operator pops. NoParentheses and EndBottomFirst also come here, as their mistakes
            // lie outside this comparison.
            return below >= core::CHARACTERS.popsFrom[static_cast<unsigned char>(arriving)];
    }
}

}  // namespace

// Runs the conversion afresh over the steps' text, with the back of `stack` as its top; `rule`
// changes the treatment of parentheses, the pop test or the final emptying.
std::string wrongform(const ConversionSteps& steps, Misconception rule) {
    // The loop for a closing parenthesis has no test for an empty stack: it relies on the matching
    // ( being there, as in an expression that converted.
    if (steps.conversion.error != ConversionError::None) {
        return {};
    }
    std::string form;
    std::string stack;
    const bool parentheses = rule != Misconception::NoParentheses;
    for (const char character : steps.text) {
        switch (core::kindof(character)) {
            case core::TokenKind::Opening:
                if (parentheses) {
                    stack += character;
                }
                break;
            case core::TokenKind::Closing:
                if (parentheses) {
                    while (stack.back() != '(') {
                        form += stack.back();
                        stack.pop_back();
                    }
                    stack.pop_back();
                }
                break;
            case core::TokenKind::Operator:
                // An open ( shields the operators under it. Under NoParentheses none is ever
                // pushed, so operators pop straight across the group.
                while (!stack.empty() && stack.back() != '(' && pops(rule, stack.back(), character)) {
                    form += stack.back();
                    stack.pop_back();
                }
                stack += character;
                break;
            default:
                form += character;
                break;
        }
    }
    // Appending the stack as it stands would put its bottom first. For `a+b*c` it holds `+*`:
    // reversed it gives `abc*+`, left alone the wrong `abc+*`.
    if (rule != Misconception::EndBottomFirst) {
        std::reverse(stack.begin(), stack.end());
    }
    return form + stack;
}

Misconception guessmisconception(const ConversionSteps& steps, std::string_view written) {
    if (steps.conversion.error != ConversionError::None) {
        return Misconception::None;
    }
    const std::string guess = withoutblanks(written);
    // Must come before the search: for `a+b` the wrong rules give the right form `ab+` too, and a
    // right guess would be blamed on the first.
    if (guess == steps.conversion.postfix) {
        return Misconception::None;
    }
    // Starts past None and needs EndBottomFirst to stay the last enumerator. Where forms coincide
    // the lower number wins: `ab^c^` for `a^b^c` fits LeftPower and OneLevel, and gives LeftPower.
    for (int rule = 1; rule <= static_cast<int>(Misconception::EndBottomFirst); ++rule) {
        if (wrongform(steps, static_cast<Misconception>(rule)) == guess) {
            return static_cast<Misconception>(rule);
        }
    }
    return Misconception::None;
}

// Tries each wrong rule on this one step, against the stack the right conversion had there, not
// the one the rule would have built. `index` must name an existing step.
Misconception choicemisconception(const ConversionSteps& steps, std::size_t index, std::string_view chosen) {
    const ConversionStep& step = steps.steps[index];
    // Only an operator's step is one that a wrong rule makes otherwise: it
    // pops, or it does not, by the rule.
    if (step.kind != StepKind::Push || step.pushed == '(' || chosen == stepkindname(steps, index)) {
        return Misconception::None;
    }
    const std::string stack = stackbefore(steps, index);
    for (int number = 1; number <= static_cast<int>(Misconception::EndBottomFirst); ++number) {
        const auto rule = static_cast<Misconception>(number);
        // Without parentheses, the operator under the top ( is the one met.
        std::string_view met = stack;
        while (rule == Misconception::NoParentheses && !met.empty() && met.back() == '(') {
            met.remove_suffix(1);
        }
        // For the second - of `a-b-c` the stack is `-`: NoEqualPop finds 3 > 3 false and so pushes
        // without popping, which makes it the rule behind a wrong choice of Push.
        const bool popping = !met.empty() && met.back() != '(' && pops(rule, met.back(), step.pushed);
        if (chosen == steprulewords(popping ? StepRule::PopPush : StepRule::Push).name) {
            return rule;
        }
    }
    return Misconception::None;
}
