#ifndef POSTFIX_CONVERSION_H
#define POSTFIX_CONVERSION_H

// The converter for C++ programs that embed it: an infix expression of any
// length in, its postfix form or the first error found in it out, with the
// place where the error was found, as an expression parser reports it.
//
// It converts exactly as reversepolish does and tests the form with
// findrank; unlike reversepolish it needs no slot of the caller's, bounds no
// length, and says where the expression goes wrong. Its errors and their
// messages (errormessage) are the converter's, declared in expression.h.

#include <cstddef>
#include <string>
#include <string_view>

#include "expression.h"

struct Conversion {
    std::string postfix;                            // the postfix form; empty when there is an error
    ConversionError error = ConversionError::None;  // None when the expression converted
    std::size_t errorPosition = 0;                  // an index in the caller's text: with an error,
                                                    // the character at which it was found, or for
                                                    // MissingClosing the end of the expression;
                                                    // for a form that is not well formed, where a
                                                    // reader would blame the expression (below);
                                                    // else 0
    bool wellFormed = false;                        // the postfix form passes the rank test;
                                                    // false when there is an error
};

// Converts `expression`, which may be of any length and hold any bytes: a
// zero byte in it is a character like any other that is no token. Blanks,
// tabs and line feeds around the expression are ignored, as the program's
// line reader cuts them off; capitals are kept as the caller wrote them
// (the program lower-cases its lines as it reads them, a library does not
// change its caller's operands).
//
// Where the form fails the rank test, the position is the first character
// where an operand or "(" was expected and an operator or ")" stands, or
// where an operator or ")" was expected and an operand or "(" stands; or
// the end of the expression, where it ends expecting an operand: a--b 2,
// ab 1, a+() 3, a+ 2. Which forms fail stays the rank test's: +ab converts
// to ab+, which is well formed.
//
// The result is the caller's; nothing else is kept. When memory runs out,
// std::bad_alloc leaves the call having released everything it took, and no
// other exception does.
Conversion convertexpression(std::string_view expression);

#endif
