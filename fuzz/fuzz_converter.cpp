// The converter and the rank test over arbitrary expressions of up to 99
// bytes. A model predicts the outcome from a plain left-to-right scan: the
// first unrecognised character, blank, or ")" without its "(", else a "("
// left open. On success the slot must hold exactly the expression's letters,
// digits and operators, reordered, and fit the slot; on failure exactly the
// predicted message. The rank test must agree with a direct count. The C++
// interface is checked the same way on the whole input, of any length, with
// the place of the error too, after the blanks around it are cut off; and
// its steps as data, the form's tree and its evaluation against it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "conversion.h"
#include "conversion_steps.h"
#include "expression.h"
#include "fuzz_check.h"
#include "postfix_form.h"

namespace postfix {

namespace {

bool isoperand(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9');
}

bool isoperator(char character) {
    return std::strchr("+-*/^", character) != nullptr && character != '\0';
}

struct Prediction {
    ConversionError error;  // None when the expression converts
    std::size_t position;   // where the error is found
};

Prediction predict(const std::string& expression) {
    if (expression.empty()) {
        return {ConversionError::TokenNotRecognized, 0};
    }
    int depth = 0;
    for (std::size_t index = 0; index < expression.size(); ++index) {
        const char character = expression[index];
        if (character == ' ' || character == '\t') {
            return {ConversionError::WhitespaceInside, index};
        }
        if (character == '(') {
            ++depth;
        } else if (character == ')') {
            if (depth-- == 0) {
                return {ConversionError::MissingOpening, index};
            }
        } else if (!isoperand(character) && !isoperator(character)) {
            return {ConversionError::TokenNotRecognized, index};
        }
    }
    return {depth > 0 ? ConversionError::MissingClosing : ConversionError::None, expression.size()};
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

int fuzzconverter(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, LINE_CAPACITY - 1));
    const std::string expression = bytes.substr(0, bytes.find('\0'));

    char resultSlot[LINE_CAPACITY + 1];
    std::memset(resultSlot, 0x55, sizeof resultSlot);
    resultSlot[0] = '\0';
    const char* result = reversepolish(resultSlot, expression.c_str());
    FUZZ_CHECK(resultSlot[LINE_CAPACITY] == 0x55, "the converter wrote past the slot");
    FUZZ_CHECK(std::memchr(resultSlot, '\0', LINE_CAPACITY) != nullptr, "the slot's text is not terminated");
    const std::string slot = resultSlot;
    const ConversionError error = predict(expression).error;
    if (error != ConversionError::None) {
        FUZZ_CHECK(result == nullptr, "an invalid expression converted");
        FUZZ_CHECK(slot == errormessage(error), "the slot holds another message than the first error's");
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

    // The C++ interface, on every byte of the input, zero bytes and all,
    // with the blanks, tabs and line feeds around them cut off.
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t offset = std::min(input.find_first_not_of(" \t\n"), input.size());
    const std::string whole = input.substr(offset, input.find_last_not_of(" \t\n") + 1 - offset);
    const Conversion conversion = convertexpression(input);
    const Prediction prediction = predict(whole);
    if (prediction.error == ConversionError::None) {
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
        FUZZ_CHECK(conversion.errorPosition <= offset + whole.size(), "the interface blames a place past the end");
    } else {
        FUZZ_CHECK(conversion.error == prediction.error, "the interface names another error");
        FUZZ_CHECK(conversion.errorPosition == offset + prediction.position, "the interface puts the error elsewhere");
        FUZZ_CHECK(conversion.postfix.empty() && !conversion.wellFormed, "the interface gave a form with an error");
    }
    if (size < LINE_CAPACITY && offset == 0 && whole == input && whole.find('\0') == std::string::npos) {
        FUZZ_CHECK(conversion.error == ConversionError::None ? conversion.postfix == slot
                                                             : slot == errormessage(prediction.error),
                   "the interface and reversepolish disagree");
    }
    FUZZ_CHECK(findrank(expression.c_str()) == wellformed(expression), "the rank test disagrees on the expression");

    // The steps as data: the same conversion, each step's stack the one
    // before it less its pops plus its push, its output a prefix; the tree
    // one where the form is well formed, and a value for it.
    const ConversionSteps steps = convertsteps(input);
    FUZZ_CHECK(steps.conversion.postfix == conversion.postfix && steps.conversion.error == conversion.error &&
                   steps.conversion.errorPosition == conversion.errorPosition &&
                   steps.conversion.wellFormed == conversion.wellFormed,
               "the steps' conversion is not the interface's");
    std::size_t depth = 0;
    for (std::size_t index = 0; index < steps.steps.size(); ++index) {
        const ConversionStep& step = steps.steps[index];
        const std::size_t before = depth;
        const std::size_t popped = steppopped(steps, index).size();
        FUZZ_CHECK(before >= popped, "a step popped more than the stack held");
        depth = before - popped + (step.pushed != '\0' ? 1 : 0) -
                (step.kind == StepKind::Close ||
                         (step.kind == StepKind::Error && before > popped &&
                          steps.conversion.error == ConversionError::MissingClosing && index + 1 == steps.steps.size())
                     ? 1
                     : 0);
        FUZZ_CHECK(stepstack(steps, index).size() == depth, "a step's stack is not the one before it, changed");
        FUZZ_CHECK(steps.output.compare(0, step.outputLength, stepoutput(steps, index)) == 0 &&
                       step.outputLength <= steps.output.size(),
                   "a step's output is no prefix of the output");
    }
    if (conversion.error == ConversionError::None) {
        const FormTree tree = formtree(conversion.postfix);
        FUZZ_CHECK(conversion.wellFormed == (tree.roots.size() == 1 && tree.nodes.size() == conversion.postfix.size()),
                   "the tree and the rank test disagree");
        double letters[256] = {};
        const FormValue value = evaluateform(conversion.postfix, letters, [](double, double) { return 1.0; });
        // A division by zero may stop a form that is not well formed before
        // the walk would find it out.
        FUZZ_CHECK(conversion.wellFormed
                       ? value.error == EvaluationError::None || value.error == EvaluationError::DivisionByZero
                       : value.error != EvaluationError::None,
                   "the evaluation and the rank test disagree");
    }
    return 0;
}

}  // namespace postfix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return postfix::fuzzconverter(data, size);
}
