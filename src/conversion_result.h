#ifndef POSTFIX_CONVERSION_RESULT_H
#define POSTFIX_CONVERSION_RESULT_H

// What a conversion gives: the first error found in the expression, with
// its message, the outcome of one conversion into a result slot, and the
// C++ interface's whole result. Shared by the engine's core and both of its
// interfaces.

#include <cstddef>
#include <string>
#include <string_view>

// The first error that the converter finds in an expression.
enum class ConversionError {
    None,
    TokenNotRecognized,  // a character that is no operand, operator, parenthesis or blank; or nothing at all
    WhitespaceInside,    // a blank or a tab
    MissingOpening,      // a ")" without its "("
    MissingClosing,      // a "(" never closed
};

// The message of each error, in the order of ConversionError: the one place
// where the messages stand.
inline constexpr std::string_view ERROR_MESSAGES[] = {
    "",
    "Invalid Expression; Token not recognized.",
    "Invalid Expression; Whitespace inside expression.",
    "Invalid Expression; Missing at least one '(' parenthesis.",
    "Invalid Expression; Missing at least one ')' parenthesis.",
};
static_assert(sizeof ERROR_MESSAGES / sizeof ERROR_MESSAGES[0] ==
              static_cast<std::size_t>(ConversionError::MissingClosing) + 1);

// The converter's message for `error`, such as "Invalid Expression; Token
// not recognized."; the empty text for None.
constexpr std::string_view errormessage(ConversionError error) {
    return ERROR_MESSAGES[static_cast<int>(error)];
}

// What one conversion did, for callers that need more than the null or slot
// that reversepolish returns.
struct ConversionOutcome {
    char* end = nullptr;                            // the slot's terminating zero
    ConversionError error = ConversionError::None;  // None on success; else its message is in the slot
    std::size_t errorPosition = 0;                  // on failure, the index in the expression where
                                                    // the error was found: the character, or for a
                                                    // "(" never closed the end of the expression
};

// One expression converted by convertexpression (conversion.h).
struct Conversion {
    std::string postfix;                            // the postfix form; empty when there is an error
    ConversionError error = ConversionError::None;  // None when the expression converted
    std::size_t errorPosition = 0;                  // an index in the caller's text: with an error,
                                                    // the character at which it was found, or for
                                                    // MissingClosing the end of the expression;
                                                    // for a form that is not well formed, where a
                                                    // reader would blame the expression; else 0
    bool wellFormed = false;                        // the postfix form passes the rank test;
                                                    // false when there is an error
};

#endif
