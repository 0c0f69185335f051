#ifndef POSTFIX_CONVERSION_H
#define POSTFIX_CONVERSION_H

// The converter for C++ programs that embed it: an infix expression of any
// length in; its postfix form, or the first error found in it with its
// place, out. Its record, its errors and their messages are in
// conversion_result.h.

#include "standard_check.h"

#include <string_view>

#include "conversion_result.h"

namespace postfix {

// Converts `expression` as reversepolish does and tests the form as findrank
// does, ignoring the blanks, tabs and line feeds around it and keeping its
// capitals; any byte may stand in it, a zero byte being no token. Where the
// form fails the rank test, the position is where operands and operators
// first fail to alternate (a--b 2, ab 1, a+() 3, a+ 2). When memory runs
// out, std::bad_alloc leaves having released all it took.
Conversion convertexpression(std::string_view expression);

}  // namespace postfix

#endif
