// The exercises and the standing, between the page's records and the
// engine's.

#include "exercise_binding.h"

#include <vector>

#include "exercises.h"
#include "tutor_session.h"

namespace postfix {

namespace {

// FAULT_KIND is tested first, so STEP_RULES is not indexed for it. The name is also the key under
// which the page keeps a tally: if a name changes, a tally kept under the old one is no longer
// found and its kind starts again from zero.
std::string kindname(std::size_t kind) {
    return kind == FAULT_KIND ? std::string(FAULT_STANDING) : std::string(STEP_RULES[kind].name);
}

// The standing's tallies in the order of its kinds; a kind the page has
// not kept, or kept as no tally, counts as never asked.
std::vector<RuleTally> talliesof(const emscripten::val& standing) {
    // There is one tally for each kind from the start, so each way out of this function returns a
    // vector that can be indexed by any kind below STANDING_KINDS.
    std::vector<RuleTally> tallies(STANDING_KINDS);
    // The test for null is needed beside typeof, since JavaScript gives "object" for null too.
    // Looking up a key in undefined or null would throw.
    if (standing.isUndefined() || standing.isNull() || standing.typeOf().as<std::string>() != "object") {
        return tallies;
    }
    for (std::size_t kind = 0; kind < STANDING_KINDS; ++kind) {
        const emscripten::val kept = standing[kindname(kind)];
        if (kept.isUndefined() || kept.isNull() || kept.typeOf().as<std::string>() != "object") {
            continue;
        }
        const emscripten::val asked = kept["asked"];
        const emscripten::val right = kept["right"];
        // The order matters: the types are checked before the values are read as doubles, and
        // validtally judges the doubles before the casts below, as converting NaN, a negative or a
        // too large double to an unsigned integer is undefined. A tally is taken whole or not at
        // all.
        if (!asked.isNumber() || !right.isNumber() || !validtally(asked.as<double>(), right.as<double>())) {
            continue;
        }
        tallies[kind].asked = static_cast<std::size_t>(asked.as<double>());
        tallies[kind].right = static_cast<std::size_t>(right.as<double>());
    }
    return tallies;
}

// Kinds never asked are left out, and talliesof reads a missing kind back as zero, so nothing is
// lost between the two. `tallies` must hold at least STANDING_KINDS entries.
emscripten::val standingof(const std::vector<RuleTally>& tallies) {
    emscripten::val standing = emscripten::val::object();
    for (std::size_t kind = 0; kind < STANDING_KINDS; ++kind) {
        if (tallies[kind].asked == 0) {
            continue;
        }
        emscripten::val tally = emscripten::val::object();
        tally.set("asked", static_cast<double>(tallies[kind].asked));
        tally.set("right", static_cast<double>(tallies[kind].right));
        standing.set(kindname(kind), tally);
    }
    return standing;
}

}  // namespace

emscripten::val standingkinds() {
    emscripten::val kinds = emscripten::val::array();
    for (std::size_t kind = 0; kind < STANDING_KINDS; ++kind) {
        emscripten::val each = emscripten::val::object();
        each.set("name", kindname(kind));
        each.set("title", std::string(kind == FAULT_KIND ? FAULT_TITLE : STEP_RULES[kind].title));
        kinds.call<void>("push", each);
    }
    return kinds;
}

emscripten::val readstanding(const emscripten::val& kept) {
    // The page's object is only read; the answer is a new one. Keys that are not the name of a
    // kind disappear, because talliesof looks up known names alone.
    return standingof(talliesof(kept));
}

emscripten::val tallied(const emscripten::val& standing, const std::string& kind, bool right) {
    std::vector<RuleTally> tallies = talliesof(standing);
    for (std::size_t at = 0; at < STANDING_KINDS; ++at) {
        // At MOST_TALLIED both counts stop, so `right` cannot go on growing while `asked` stands
        // still. Below it, 3 right of 4 becomes 3 of 5 after a miss and 4 of 5 after a hit. A name
        // that matches no kind changes no tally.
        if (kindname(at) == kind && static_cast<double>(tallies[at].asked) < MOST_TALLIED) {
            tallies[at].asked += 1;
            tallies[at].right += right ? 1 : 0;
        }
    }
    return standingof(tallies);
}

emscripten::val weakestfirstof(const emscripten::val& standing) {
    emscripten::val names = emscripten::val::array();
    // The kinds come back as numbers and must be below STANDING_KINDS, as kindname indexes its
    // table with them.
    for (const std::size_t kind : weakestfirst(talliesof(standing))) {
        names.call<void>("push", kindname(kind));
    }
    return names;
}

std::uint32_t newexerciseof(int level, std::uint32_t first, const emscripten::val& standing) {
    return newexercise(level, first, talliesof(standing));
}

emscripten::val endsummaryof(const PageBox& box, int level) {
    // Made outside the two functions below because both fill it by reference. The second sets only
    // `shown`, so keys set by the first may remain, and `shown` must be read before the others.
    emscripten::val shown = emscripten::val::object();
    return guarded(
        [&] {
            // A box that ran out of memory gets a default summary, and its session is not read.
            const SessionSummary summary = box.outOfMemory ? SessionSummary() : sessionsummary(box.session, level);
            shown.set("shown", summary.shown);
            shown.set("right", summary.right);
            shown.set("kinds", summary.kinds);
            shown.set("rules", summary.rules);
            shown.set("next", summary.next);
            shown.set("level", summary.level);
            // The tallies are read only where the summary is shown, since standingof indexes a
            // tally for each kind; otherwise the standing is an empty object.
            shown.set("standing", summary.shown ? standingof(summary.tallies) : emscripten::val::object());
            return shown;
        },
        [&] {
            shown.set("shown", false);
            return shown;
        });
}

emscripten::val exerciseof(const std::string& level, const std::string& seed) {
    const ExerciseName named = exercisenamed(level, seed);
    emscripten::val exercise = emscripten::val::object();
    // The level and seed are set whatever `valid` says, so the page must test it before using
    // them.
    exercise.set("valid", named.valid);
    exercise.set("level", named.level);
    exercise.set("seed", static_cast<double>(named.seed));
    return exercise;
}

}  // namespace postfix
