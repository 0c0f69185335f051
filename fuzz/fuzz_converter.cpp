// The converter and the rank test over arbitrary expressions of up to 99
// bytes. A model predicts the outcome from a plain left-to-right scan: the
// first unrecognised character, blank, or ")" without its "(", else a "("
// left open. On success the slot must hold exactly the expression's letters,
// digits and operators, reordered, and fit the slot; on failure exactly the
// predicted message. The rank test must agree with a direct count.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "expression.h"
#include "fuzz_check.h"

namespace {

bool isoperand(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9');
}

bool isoperator(char character) {
    return std::strchr("+-*/^", character) != nullptr && character != '\0';
}

const char* predictedmessage(const std::string& expression) {
    if (expression.empty()) {
        return MESSAGE_TOKEN_NOT_RECOGNIZED;
    }
    int depth = 0;
    for (const char character : expression) {
        if (character == ' ' || character == '\t') {
            return MESSAGE_WHITESPACE_INSIDE;
        }
        if (character == '(') {
            ++depth;
        } else if (character == ')') {
            if (depth-- == 0) {
                return MESSAGE_MISSING_OPENING;
            }
        } else if (!isoperand(character) && !isoperator(character)) {
            return MESSAGE_TOKEN_NOT_RECOGNIZED;
        }
    }
    return depth > 0 ? MESSAGE_MISSING_CLOSING : nullptr;
}

// Well formed: every non-empty leading part has more operands than
// operators, and the whole has exactly one more.
bool wellformed(const std::string& text) {
    long rank = 0;
    long lowest = 1;
    for (const char character : text) {
        rank += tokenpriority(character) == 0 ? 1 : -1;
        lowest = std::min(lowest, rank);
    }
    return !text.empty() && lowest > 0 && rank == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, LINE_CAPACITY - 1));
    const std::string expression = bytes.substr(0, bytes.find('\0'));

    char resultSlot[LINE_CAPACITY + 1];
    std::memset(resultSlot, 0x55, sizeof resultSlot);
    resultSlot[0] = '\0';
    const char* result = reversepolish(resultSlot, expression.c_str());
    FUZZ_CHECK(resultSlot[LINE_CAPACITY] == 0x55, "the converter wrote past the slot");
    FUZZ_CHECK(std::memchr(resultSlot, '\0', LINE_CAPACITY) != nullptr, "the slot's text is not terminated");
    const std::string slot = resultSlot;
    const char* message = predictedmessage(expression);
    if (message != nullptr) {
        FUZZ_CHECK(result == nullptr, "an invalid expression converted");
        FUZZ_CHECK(slot == message, "the slot holds another message than the first error's");
    } else {
        std::string kept;
        for (const char character : expression) {
            if (character != '(' && character != ')') {
                kept += character;
            }
        }
        std::string sortedSlot = slot;
        std::sort(kept.begin(), kept.end());
        std::sort(sortedSlot.begin(), sortedSlot.end());
        FUZZ_CHECK(result == resultSlot, "a valid expression failed to convert");
        FUZZ_CHECK(sortedSlot == kept, "the postfix form is not the expression's operands and operators");
    }
    FUZZ_CHECK(findrank(slot.c_str()) == wellformed(slot), "the rank test disagrees on the slot");
    FUZZ_CHECK(findrank(expression.c_str()) == wellformed(expression), "the rank test disagrees on the expression");
    return 0;
}
