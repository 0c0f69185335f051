#ifndef POSTFIX_WEB_EXERCISE_BINDING_H
#define POSTFIX_WEB_EXERCISE_BINDING_H

// The exercises and the student's standing as they cross to the page: the
// standing is an object of {asked, right} by the name of each kind of step,
// as the page keeps it.

#include <emscripten/val.h>

#include <cstdint>
#include <string>

std::string makeexerciseof(int level, std::uint32_t seed);

// The kinds of step by name, the weakest in `standing` first.
emscripten::val weakestfirstof(const emscripten::val& standing);

// The seed of a new exercise at `level`, of those from `first`: the one
// with the most steps of the weakest kind that `standing` has asked, or
// `first` where it has asked none.
std::uint32_t leanedexerciseof(int level, std::uint32_t first, const emscripten::val& standing);

#endif
