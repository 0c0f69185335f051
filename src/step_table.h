#ifndef POSTFIX_STEP_TABLE_H
#define POSTFIX_STEP_TABLE_H

// The --steps table: the conversion shown step by step, as the textbooks
// tabulate it, from the steps that the engine records (conversion_steps.h).

#include <cstddef>
#include <string>

#include "conversion_steps.h"

namespace postfix {

// Puts into `table` the rows of the steps of one conversion, each begun by
// a line feed and a blank: the symbol, the stack from bottom to top, the
// output and the action; then, for a form, its rank walk and verdict. A wide
// cell goes on in its column on the row's next lines, which show "..." as
// their symbol, so that no line is longer than STEP_TABLE_WIDTH. With
// `rows` short of the steps, only the rows of the first `rows` steps, laid
// out as wide as they alone need: nothing tells of the steps after them.
void tabulatesteps(const ConversionSteps& steps, std::string& table, std::size_t rows = NO_STEP);

inline constexpr std::size_t STEP_TABLE_WIDTH = 79;

}  // namespace postfix

#endif
