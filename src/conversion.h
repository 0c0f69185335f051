#ifndef POSTFIX_CONVERSION_H
#define POSTFIX_CONVERSION_H

// The converter for C++ programs that embed it: an infix expression of any
// length in, its postfix form or the first error found in it out, with the
// place where the error was found, as an expression parser reports it.
//
// It converts exactly as reversepolish does and tests the form with
// findrank; unlike reversepolish it needs no slot of the caller's, bounds no
// length, and tells the four errors apart.

#include <cstddef>
#include <string>
#include <string_view>

// The first error found in an expression, one for each message of the
// converter.
enum class ConversionError {
    None,
    TokenNotRecognized,  // a character that is no operand, operator, parenthesis or blank; or nothing at all
    WhitespaceInside,    // a blank or a tab
    MissingOpening,      // a ")" without its "("
    MissingClosing,      // a "(" never closed
};

// The converter's message for `error`, such as "Invalid Expression; Token not
// recognized."; the empty text for None.
std::string_view errormessage(ConversionError error);

struct Conversion {
    std::string postfix;        // the postfix form; empty when there is an error
    ConversionError error;      // None when the expression converted
    std::size_t errorPosition;  // with an error, the index in the expression of
                                // the character at which it was found, or for
                                // MissingClosing the expression's length (the
                                // end, where it was found); 0 without an error
    bool wellFormed;            // the postfix form passes the rank test;
                                // false when there is an error
};

// Converts `expression`, which may be of any length and hold any bytes: a
// zero byte in it is a character like any other that is no token. The
// result is the caller's; nothing else is kept. When memory runs out,
// std::bad_alloc leaves the call having released everything it took, and no
// other exception does.
Conversion convertexpression(std::string_view expression);

#endif
