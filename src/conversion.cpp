#include "conversion.h"

#include <algorithm>
#include <cstring>

#include "expression.h"

namespace {

struct ErrorMessage {
    ConversionError error;
    const char* message;
};

constexpr ErrorMessage ERROR_MESSAGES[] = {
    {ConversionError::TokenNotRecognized, MESSAGE_TOKEN_NOT_RECOGNIZED},
    {ConversionError::WhitespaceInside, MESSAGE_WHITESPACE_INSIDE},
    {ConversionError::MissingOpening, MESSAGE_MISSING_OPENING},
    {ConversionError::MissingClosing, MESSAGE_MISSING_CLOSING},
};

ConversionError errorof(const char* message) {
    for (const ErrorMessage& known : ERROR_MESSAGES) {
        if (std::strcmp(known.message, message) == 0) {
            return known.error;
        }
    }
    return ConversionError::TokenNotRecognized;
}

// The longest message of the converter.
constexpr std::size_t LONGEST_MESSAGE = std::max({sizeof MESSAGE_TOKEN_NOT_RECOGNIZED, sizeof MESSAGE_WHITESPACE_INSIDE,
                                                  sizeof MESSAGE_MISSING_OPENING, sizeof MESSAGE_MISSING_CLOSING}) -
                                        1;

}  // namespace

std::string_view errormessage(ConversionError error) {
    for (const ErrorMessage& known : ERROR_MESSAGES) {
        if (known.error == error) {
            return known.message;
        }
    }
    return {};
}

Conversion convertexpression(std::string_view expression) {
    // The converter reads a zero-terminated text, so it is given the part
    // before the first zero byte, if any; that byte is then the error,
    // unless the converter finds one before it.
    const std::size_t zero = std::min(expression.find('\0'), expression.size());
    const std::string text(expression.substr(0, zero));
    // The slot holds what the converter may write: at most one byte for each
    // character of the expression, or a message, and the terminating zero.
    std::string slot(std::max(text.size(), LONGEST_MESSAGE) + 1, '\0');
    const ConversionOutcome outcome = convertinfix(slot.data(), text.c_str());

    const ConversionError found = outcome.message == nullptr ? ConversionError::None : errorof(outcome.message);
    Conversion conversion{std::string(), found, outcome.errorPosition, false};
    if (zero < expression.size() && (found == ConversionError::None || found == ConversionError::MissingClosing)) {
        conversion.error = ConversionError::TokenNotRecognized;
        conversion.errorPosition = zero;
    } else if (found == ConversionError::None) {
        slot.resize(static_cast<std::size_t>(outcome.end - slot.data()));
        conversion.wellFormed = findrank(slot.c_str());
        conversion.postfix = std::move(slot);
    }
    return conversion;
}
