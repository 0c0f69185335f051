// The wrong rules, each the one converter's with one of its choices made
// wrongly: its levels, its grouping, whether equal levels pop, the
// parentheses or the order at the end.

#include "misconceptions.h"

#include <array>

#include "engine_core.h"
#include "tutor.h"

namespace postfix {

namespace {

// Each wrong rule as the converter's rule with one of its choices made
// wrongly, in the order of Misconception (None, the converter's own, first).
constexpr core::RuleShape WRONG_SHAPES[] = {
    {},
    {.powerFromRight = false},                                      // LeftPower
    {.sum = 3, .product = 3, .power = 3, .powerFromRight = false},  // OneLevel
    {.sum = 4, .product = 3},                                       // LevelsSwapped
    {.parentheses = false},                                         // NoParentheses
    {.equalPops = false},                                           // NoEqualPop
    {.endTopFirst = false},                                         // EndBottomFirst
};
static_assert(sizeof WRONG_SHAPES / sizeof WRONG_SHAPES[0] ==
              static_cast<std::size_t>(Misconception::EndBottomFirst) + 1);

constexpr std::array<core::PopRule, std::size(WRONG_SHAPES)> makerules() {
    std::array<core::PopRule, std::size(WRONG_SHAPES)> rules{};
    for (std::size_t rule = 0; rule < rules.size(); ++rule) {
        rules[rule] = core::makerule(WRONG_SHAPES[rule]);
    }
    return rules;
}

constexpr std::array<core::PopRule, std::size(WRONG_SHAPES)> WRONG_RULES = makerules();

const core::PopRule& ruleof(Misconception rule) {
    return WRONG_RULES[static_cast<std::size_t>(rule)];
}

}  // namespace

std::string wrongform(const ConversionSteps& steps, Misconception rule) {
    if (steps.conversion.error != ConversionError::None) {
        return {};
    }
    // The one converter, by the wrong rule, on the text that converted:
    // its output is never longer than the text.
    std::string form(steps.text.size() + 1, '\0');
    core::Unobserved nobody;
    const ConversionOutcome outcome = core::convertslot(form.data(), steps.text.c_str(),
                                                        steps.text.c_str() + steps.text.size(), nobody, ruleof(rule));
    form.resize(static_cast<std::size_t>(outcome.end - form.data()));
    return form;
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
        const core::PopRule& pop = ruleof(rule);
        // A rule that passes over the parentheses meets the operator under them.
        std::string_view met = stack;
        while (!pop.parentheses && !met.empty() && met.back() == '(') {
            met.remove_suffix(1);
        }
        const bool popping = !met.empty() && met.back() != '(' && core::pops(pop, met.back(), step.pushed);
        if (chosen == steprulewords(popping ? StepRule::PopPush : StepRule::Push).name) {
            return rule;
        }
    }
    return Misconception::None;
}

}  // namespace postfix
