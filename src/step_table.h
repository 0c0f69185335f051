#ifndef POSTFIX_STEP_TABLE_H
#define POSTFIX_STEP_TABLE_H

// The --steps table: the conversion shown step by step, as the textbooks
// tabulate it, from the steps that the engine records (conversion_steps.h).

#include <string>

#include "expression.h"

// Converts as convertinfix does, with the same effect on the slot, and puts
// into `table` the rows that show how the result came about, each begun by
// a line feed and a blank. One row for each step: the symbol, the stack
// from bottom to top and the postfix output after it, and what the
// converter did; a conversion that fails ends at the symbol where the error
// was found, with its message. For a form that converted, the rank walk
// follows: each character of the form with the rank after it, then the
// verdict. Wide cells go on in their column on the row's next lines, which
// show "..." where a symbol would stand, so that no line is longer than
// STEP_TABLE_WIDTH.
ConversionOutcome tabulateconversion(char* resultSlot, const char* expression, std::string& table);

inline constexpr std::size_t STEP_TABLE_WIDTH = 79;

#endif
