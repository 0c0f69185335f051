// The converter and the rank test over arbitrary expressions of up to 99
// bytes. A model predicts the outcome from a plain left-to-right scan: the
// first unrecognised character, blank, or ")" without its "(", else a "("
// left open. On success the slot must hold exactly the expression's letters,
// digits and operators, reordered, and fit the slot; on failure exactly the
// predicted message. The rank test must agree with a direct count. The C++
// interface is checked the same way on the whole input, of any length, with
// the place of the error too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "conversion.h"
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

struct Prediction {
    const char* message;   // null when the expression converts
    std::size_t position;  // where the error is found
};

Prediction predict(const std::string& expression) {
    if (expression.empty()) {
        return {MESSAGE_TOKEN_NOT_RECOGNIZED, 0};
    }
    int depth = 0;
    for (std::size_t index = 0; index < expression.size(); ++index) {
        const char character = expression[index];
        if (character == ' ' || character == '\t') {
            return {MESSAGE_WHITESPACE_INSIDE, index};
        }
        if (character == '(') {
            ++depth;
        } else if (character == ')') {
            if (depth-- == 0) {
                return {MESSAGE_MISSING_OPENING, index};
            }
        } else if (!isoperand(character) && !isoperator(character)) {
            return {MESSAGE_TOKEN_NOT_RECOGNIZED, index};
        }
    }
    return {depth > 0 ? MESSAGE_MISSING_CLOSING : nullptr, expression.size()};
}

const char* predictedmessage(const std::string& expression) {
    return predict(expression).message;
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

    // The C++ interface, on every byte of the input, zero bytes and all.
    const std::string whole(reinterpret_cast<const char*>(data), size);
    const Conversion conversion = convertexpression(whole);
    const Prediction prediction = predict(whole);
    if (prediction.message == nullptr) {
        FUZZ_CHECK(conversion.error == ConversionError::None, "the interface failed a valid expression");
        std::string kept;
        for (const char character : whole) {
            if (character != '(' && character != ')') {
                kept += character;
            }
        }
        std::string sortedPostfix = conversion.postfix;
        std::sort(kept.begin(), kept.end());
        std::sort(sortedPostfix.begin(), sortedPostfix.end());
        FUZZ_CHECK(sortedPostfix == kept, "the interface's form is not the expression's operands and operators");
        FUZZ_CHECK(conversion.wellFormed == wellformed(conversion.postfix), "the interface's rank test disagrees");
    } else {
        FUZZ_CHECK(errormessage(conversion.error) == prediction.message, "the interface names another error");
        FUZZ_CHECK(conversion.errorPosition == prediction.position, "the interface puts the error elsewhere");
        FUZZ_CHECK(conversion.postfix.empty() && !conversion.wellFormed, "the interface gave a form with an error");
    }
    if (size < LINE_CAPACITY && whole.find('\0') == std::string::npos) {
        FUZZ_CHECK(conversion.error == ConversionError::None ? conversion.postfix == slot : slot == prediction.message,
                   "the interface and reversepolish disagree");
    }
    FUZZ_CHECK(findrank(expression.c_str()) == wellformed(expression), "the rank test disagrees on the expression");
    return 0;
}
