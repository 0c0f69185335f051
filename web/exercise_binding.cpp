// The exercises and the standing, between the page's records and the
// engine's.

#include "exercise_binding.h"

#include <vector>

#include "exercises.h"

namespace {

// The standing's tallies in the order of StepRule; a kind the page has not
// kept counts as never asked.
std::vector<RuleTally> talliesof(const emscripten::val& standing) {
    std::vector<RuleTally> tallies;
    for (const StepRuleWords& words : STEP_RULES) {
        RuleTally tally;
        const emscripten::val kept = standing[std::string(words.name)];
        if (kept.isUndefined() || kept.isNull()) {
            tallies.push_back(tally);
            continue;
        }
        tally.asked = kept["asked"].as<std::size_t>();
        tally.right = kept["right"].as<std::size_t>();
        tallies.push_back(tally);
    }
    return tallies;
}

}  // namespace

std::string makeexerciseof(int level, std::uint32_t seed) {
    return makeexercise(level, seed);
}

emscripten::val weakestfirstof(const emscripten::val& standing) {
    emscripten::val names = emscripten::val::array();
    for (const StepRule rule : weakestfirst(talliesof(standing))) {
        names.call<void>("push", std::string(steprulewords(rule).name));
    }
    return names;
}

std::uint32_t leanedexerciseof(int level, std::uint32_t first, const emscripten::val& standing) {
    const std::vector<RuleTally> tallies = talliesof(standing);
    const StepRule weakest = weakestfirst(tallies).front();
    if (tallies[static_cast<std::size_t>(weakest)].asked == 0) {
        return first;
    }
    return leanedexercise(level, first, weakest);
}
