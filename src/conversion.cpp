// The C++ interface to the converter: the expression trimmed as the line
// reader trims a line, converted by the engine's core in a slot of its size,
// its form tested by findrank, and where a form fails, the place to blame.

#include "conversion.h"

#include <algorithm>

#include "converted_text.h"
#include "engine_core.h"

namespace {

// The bytes cut off both ends of an expression, as off a line of the file.
constexpr std::string_view AROUND = " \t\n";

// The longest message of the converter.
constexpr std::size_t LONGEST_MESSAGE =
    std::max_element(std::begin(ERROR_MESSAGES), std::end(ERROR_MESSAGES),
                     [](std::string_view shorter, std::string_view longer) { return shorter.size() < longer.size(); })
        ->size();

// Where a text that converted, but whose form fails the rank test, first
// goes wrong, read as operands and operators should alternate: the first
// operator or ")" where an operand or "(" is due, or operand or "(" where
// an operator or ")" is due; the text's length where it ends with an
// operand due. The text holds nothing but operands, operators and
// parentheses, as it converted.
std::size_t blameplace(std::string_view text) {
    using core::TokenKind;
    bool operandDue = true;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const TokenKind kind = core::kindof(text[index]);
        if (operandDue) {
            if (kind == TokenKind::Operand) {
                operandDue = false;
            } else if (kind != TokenKind::Opening) {
                return index;
            }
        } else if (kind == TokenKind::Operator) {
            operandDue = true;
        } else if (kind != TokenKind::Closing) {
            return index;
        }
    }
    return operandDue ? text.size() : 0;
}

}  // namespace

ConvertedText convertedtext(std::string_view expression) {
    ConvertedText converted;
    converted.offset = std::min(expression.find_first_not_of(AROUND), expression.size());
    const std::string_view trimmed =
        expression.substr(converted.offset, expression.find_last_not_of(AROUND) + 1 - converted.offset);
    // The converter reads a zero-terminated text, so it is given the part
    // before the first zero byte, if any; that byte is then the error,
    // unless the converter finds one before it.
    converted.text = trimmed.substr(0, std::min(trimmed.find('\0'), trimmed.size()));
    converted.cutByZero = converted.text.size() < trimmed.size();
    return converted;
}

Conversion convertexpression(std::string_view expression) {
    const ConvertedText converted = convertedtext(expression);
    const std::size_t offset = converted.offset;
    const std::string& text = converted.text;
    // The slot holds what the converter may write: at most one byte for each
    // character of the expression, or a message, and the terminating zero.
    std::string slot(std::max(text.size(), LONGEST_MESSAGE) + 1, '\0');
    core::Unobserved nobody;
    const ConversionOutcome outcome = core::convertslot(slot.data(), text.c_str(), nobody);

    Conversion conversion{std::string(), outcome.error, offset + outcome.errorPosition, false};
    if (converted.cutByZero &&
        (outcome.error == ConversionError::None || outcome.error == ConversionError::MissingClosing)) {
        conversion.error = ConversionError::TokenNotRecognized;
        conversion.errorPosition = offset + text.size();
    } else if (outcome.error == ConversionError::None) {
        slot.resize(static_cast<std::size_t>(outcome.end - slot.data()));
        conversion.wellFormed = findrank(slot.c_str());
        conversion.errorPosition = conversion.wellFormed ? 0 : offset + blameplace(text);
        conversion.postfix = std::move(slot);
    }
    return conversion;
}
