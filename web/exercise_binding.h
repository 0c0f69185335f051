#ifndef POSTFIX_WEB_EXERCISE_BINDING_H
#define POSTFIX_WEB_EXERCISE_BINDING_H

// The exercises and the student's standing as they cross to the page: the
// standing is an object of {asked, right} by the name of each kind (the
// rules of the steps, then the fault found), as the page keeps it.

#include <emscripten/val.h>

#include <cstdint>
#include <string>

#include "box_binding.h"

namespace postfix {

// The kinds of the standing, each {name, title}, in their table's order.
emscripten::val standingkinds();

// What a page kept as a standing, read for what it holds: the tallies that
// are tallies, by kind; anything else is left out.
emscripten::val readstanding(const emscripten::val& kept);

// `standing` with one more step of `kind` answered, right at the first try
// or not.
emscripten::val tallied(const emscripten::val& standing, const std::string& kind, bool right);

// The kinds by name, the weakest in `standing` first.
emscripten::val weakestfirstof(const emscripten::val& standing);

// The seed of a new exercise at `level`, of those from `first`, leaning on
// the weakest kind of step that `standing` has asked.
std::uint32_t newexerciseof(int level, std::uint32_t first, const emscripten::val& standing);

// How Your turn went on the box's expression, once its last step is
// answered, with `level` the level of the exercises taken: {shown, right,
// kinds, rules, next, level, standing}, its standing this expression's
// alone, for the exercise to try next to lean on.
emscripten::val endsummaryof(const PageBox& box, int level);

// The exercise that a link names by the texts `level` and `seed`:
// {valid, level, seed}.
emscripten::val exerciseof(const std::string& level, const std::string& seed);

}  // namespace postfix

#endif
