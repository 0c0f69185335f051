// The road's parts that need no observer: the text handed to the core, the
// slot's size, and the place to blame.

#include "conversion_road.h"

#include <algorithm>
#include <iterator>

namespace {

// The bytes cut off both ends of an expression, as off a line of the file.
constexpr std::string_view AROUND = " \t\n";

// The longest message of the converter.
constexpr std::size_t LONGEST_MESSAGE =
    std::max_element(std::begin(ERROR_MESSAGES), std::end(ERROR_MESSAGES),
                     [](std::string_view shorter, std::string_view longer) { return shorter.size() < longer.size(); })
        ->size();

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

std::size_t slotsize(const std::string& text) {
    return std::max(text.size(), LONGEST_MESSAGE) + 1;
}

// Read as operands and operators should alternate: the first operator or
// ")" where an operand or "(" is due, or operand or "(" where an operator
// or ")" is due; the text's length where it ends with an operand due. The
// text holds nothing but operands, operators and parentheses, as it
// converted.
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
