#ifndef POSTFIX_EXERCISES_H
#define POSTFIX_EXERCISES_H

// The exercises the tutor makes, level by level, each from a seed: the same
// level and seed give the same expression on every platform. The operands
// are letters, a, b, c, ... from the left.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "step_rules.h"

namespace postfix {

// The levels, from 1:
//   1. + - * / only, no parentheses, 3 to 5 operands;
//   2. with parentheses, 4 to 7 operands;
//   3. with ^, at least once two ^ in a row, so that its right grouping shows;
//   4. long and mixed: 9 to 15 operands, every operator, nested parentheses;
//   5. find the fault: an error or a form that fails the rank test, the kind
//      of fault going in turn with the seed (ExerciseFault).
inline constexpr int EXERCISE_LEVELS = 5;

// The faults of level 5, the seed's remainder by their count choosing one.
enum class ExerciseFault : unsigned char {
    Token,          // a character that is no token
    Blank,          // a blank inside
    Opening,        // a ) without its (
    Closing,        // a ( never closed
    NotWellFormed,  // a form that fails the rank test
};
inline constexpr std::uint32_t EXERCISE_FAULTS = 5;

// The expression of exercise `seed` at `level`; a level outside 1 to
// EXERCISE_LEVELS is taken as the nearest level.
std::string makeexercise(int level, std::uint32_t seed);

// The seeds that a new exercise at `level` picks from, from `first`; at
// level 5 they share the fault of `first`, counting down from it where
// counting up would pass the last seed.
inline constexpr std::size_t EXERCISE_CHOICES = 4;
std::uint32_t exercisechoice(int level, std::uint32_t first, std::size_t choice);

// Of the seeds that a new exercise picks from, the one whose expression
// has the most steps that follow `rule` (the first of those that tie).
std::uint32_t leanedexercise(int level, std::uint32_t first, StepRule rule);

// The seed that the next new exercise starts from, past `seed`: at level 5,
// with the next kind of fault.
constexpr std::uint32_t nextseed(std::uint32_t seed) {
    return seed + 1;
}

// An exercise as a link names it: its level and seed, where `level` and
// `seed` are written in decimal digits alone, a level from 1 to
// EXERCISE_LEVELS and a seed below 2^32.
struct ExerciseName {
    bool valid = false;
    int level = 0;
    std::uint32_t seed = 0;
};

ExerciseName exercisenamed(std::string_view level, std::string_view seed);

// A student's standing at one kind of step: the steps of that kind
// answered, and those right at the first try. The kinds are the rules of
// the steps, in the order of StepRule, then the fault found (FAULT_KIND).
struct RuleTally {
    std::size_t asked = 0;
    std::size_t right = 0;
};
inline constexpr std::size_t STANDING_KINDS = std::size(STEP_RULES) + 1;
inline constexpr std::size_t FAULT_KIND = std::size(STEP_RULES);

// Whether a tally kept by a page is one: whole numbers, no more right than
// asked, and no more than MOST_TALLIED of either.
inline constexpr double MOST_TALLIED = 2147483647.0;
bool validtally(double asked, double right);

// The kinds, the one of `tallies[kind]` weakest first: the lowest share
// right at the first try, the more asked first where shares tie; the kinds
// never asked after all others, in their table's order. `tallies` holds one
// tally for each kind.
std::vector<std::size_t> weakestfirst(const std::vector<RuleTally>& tallies);

// The seed of a new exercise at `level`, of those from `first`: the one
// with the most steps of the weakest kind of step that `tallies` has asked,
// or `first` where it has asked none.
std::uint32_t newexercise(int level, std::uint32_t first, const std::vector<RuleTally>& tallies);

}  // namespace postfix

#endif
