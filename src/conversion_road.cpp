// The road's parts that need no observer: the trimmed text, the slot's size,
// the place to blame, and convertexpression, the road with nobody watching.

#include "conversion_road.h"

#include <algorithm>
#include <iterator>

#include "conversion.h"
#include "trim_set.h"

namespace postfix {

namespace {

// The longest message of the converter.
constexpr std::size_t LONGEST_MESSAGE =
    std::max_element(std::begin(ERROR_MESSAGES), std::end(ERROR_MESSAGES),
                     [](std::string_view shorter, std::string_view longer) { return shorter.size() < longer.size(); })
        ->size();

}  // namespace

TrimmedText trimmedtext(std::string_view expression) {
    std::size_t start = 0;
    std::size_t stop = expression.size();
    while (start < stop && trimmable(expression[start])) {
        ++start;
    }
    while (stop > start && trimmable(expression[stop - 1])) {
        --stop;
    }
    return {start, expression.substr(start, stop - start)};
}

// A byte for each character of the text, or the longest message, and the
// terminating zero.
std::size_t slotsize(std::string_view text) {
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

Conversion convertexpression(std::string_view expression) {
    UnobservedRoad nobody;
    return convertwatched(expression, nobody);
}

}  // namespace postfix
