#ifndef POSTFIX_CONVERSION_RESULT_H
#define POSTFIX_CONVERSION_RESULT_H

// What a conversion gives: the first error found in the expression, with
// its message, the outcome of one conversion into a result slot, and the
// C++ interface's whole result. Shared by the engine's core and both of its
// interfaces.

#include "standard_check.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace postfix {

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

// The name of `error` as it is spelled here: "MissingClosing".
constexpr std::string_view to_string(ConversionError error) {
    constexpr std::string_view NAMES[] = {"None", "TokenNotRecognized", "WhitespaceInside", "MissingOpening",
                                          "MissingClosing"};
    return NAMES[static_cast<int>(error)];
}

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

// What a report line shows after a form that converted but fails the rank
// test, and those words alone, as the rank walk's verdict begins with them.
inline constexpr char NOT_WELL_FORMED_SUFFIX[] = " ... NOT WELL-FORMED";
inline constexpr std::string_view NOT_WELL_FORMED = std::string_view(NOT_WELL_FORMED_SUFFIX).substr(5);

// What a report line shows after the postfix form or the message: the
// suffix where the line is `marked`, as a form that converted but fails the
// rank test is, else nothing.
constexpr std::string_view resultsuffix(bool marked) {
    return marked ? std::string_view(NOT_WELL_FORMED_SUFFIX) : std::string_view();
}

// A conversion's line as the report prints it after its index: the form or
// the message, then the suffix.
struct ResultLine {
    std::string_view shown;
    std::string_view suffix;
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

// The line of `conversion`: its form, with the suffix where the form fails
// the rank test, or its error's message. A view into `conversion`.
inline ResultLine resultline(const Conversion& conversion) {
    if (conversion.error != ConversionError::None) {
        return {errormessage(conversion.error), {}};
    }
    return {conversion.postfix, resultsuffix(!conversion.wellFormed)};
}

// The line as it is printed: the form or the message, then the suffix.
inline std::ostream& operator<<(std::ostream& stream, const ResultLine& line) {
    return stream << line.shown << line.suffix;
}

// The same line as one text.
inline std::string resulttext(const Conversion& conversion) {
    const ResultLine line = resultline(conversion);
    std::string text(line.shown);
    text += line.suffix;
    return text;
}

}  // namespace postfix

#endif
