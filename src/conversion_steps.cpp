// The conversion step by step, as data: a recorder that watches the core's
// converter and one that watches its rank walk, and the C++ interface over
// them.

#include "conversion_steps.h"

#include <algorithm>
#include <utility>

#include "converted_text.h"
#include "engine_core.h"
#include "step_record.h"

namespace {

// How a character stands in a step: itself where it can be shown.
std::string shown(char character) {
    if (character == '\0') {
        return "end";
    }
    if (character == ' ') {
        return "blank";
    }
    if (character == '\t') {
        return "tab";
    }
    constexpr unsigned char DELETE = 0x7F;
    constexpr char DIGITS[] = "0123456789ABCDEF";
    constexpr unsigned HEX_DIGIT_BITS = 4;
    constexpr unsigned HEX_DIGIT_MASK = 0xF;
    const auto code = static_cast<unsigned char>(character);
    if (code > ' ' && code < DELETE) {
        return {character};
    }
    return std::string("0x") + DIGITS[code >> HEX_DIGIT_BITS] + DIGITS[code & HEX_DIGIT_MASK];
}

// Watches a conversion and keeps a step for each character handled.
struct StepRecorder {
    std::vector<ConversionStep>* steps = nullptr;
    const char* expression = nullptr;
    const Stack* stack = nullptr;
    const char* outputStart = nullptr;
    char* const* outputEnd = nullptr;
    const char* current = nullptr;  // the character of the open step, in the expression
    std::string pending;            // popped to the output in the open step, not yet told
    std::vector<std::string> actions;
    ConversionError failure = ConversionError::None;

    void start(const Stack* operators, const char* begin, char* const* end) {
        stack = operators;
        outputStart = begin;
        outputEnd = end;
    }
    void handle(const char* character) {
        close();
        current = character;
        ConversionStep step;
        step.symbol = shown(*character);
        step.position = static_cast<std::size_t>(character - expression);
        steps->push_back(std::move(step));
    }
    void append(char character) {
        if (core::kindof(*current) == core::TokenKind::Operand) {
            actions.emplace_back("to the output");
        } else {
            pending += character;
            steps->back().popped += character;
        }
    }
    void push(char character) {
        tellpops();
        actions.push_back(std::string("push ") + character);
    }
    void drop() {
        tellpops();
        actions.emplace_back("drop (");
    }
    void fail(ConversionError error) {
        tellpops();
        if (error == ConversionError::MissingOpening) {
            actions.emplace_back("no ( to pop");
        } else if (error == ConversionError::MissingClosing) {
            actions.emplace_back("a ( is left open");
        }
        failure = error;
    }
    void finish() {
        close();
    }
    void rank(char /*character*/, long long /*rank*/) {}

    void tellpops() {
        if (!pending.empty()) {
            actions.push_back("pop " + pending + " to the output");
            pending.clear();
        }
    }
    // Completes the open step with what the converter did and the stack and
    // output it left.
    void close() {
        if (current == nullptr) {
            return;
        }
        tellpops();
        ConversionStep& step = steps->back();
        for (const std::string& action : actions) {
            step.action += (step.action.empty() ? "" : ", ") + action;
        }
        if (failure != ConversionError::None) {
            step.kind = StepKind::Error;
            step.action += (step.action.empty() ? "" : ": ") + std::string(errormessage(failure));
        } else if (*current == '\0') {
            step.kind = StepKind::End;
            if (step.action.empty()) {
                step.action = "nothing to pop";
            }
        } else {
            const core::TokenKind kind = core::kindof(*current);
            step.kind = kind == core::TokenKind::Operand   ? StepKind::Operand
                        : kind == core::TokenKind::Closing ? StepKind::Close
                                                           : StepKind::Push;
        }
        for (const StackNode* node = stack->top; node != nullptr; node = node->next) {
            step.stack += node->value;
        }
        std::reverse(step.stack.begin(), step.stack.end());
        step.output.assign(outputStart, static_cast<std::size_t>(*outputEnd - outputStart));
        actions.clear();
        current = nullptr;
    }
};

// Watches a rank walk: each character read and the rank after it.
struct RankRecorder {
    std::vector<RankStep>& steps;

    void rank(char character, long long rank) {
        if (character != '\0') {
            steps.push_back({character, rank});
        }
    }
};

}  // namespace

ConversionOutcome recordconversion(char* resultSlot, const char* expression, std::vector<ConversionStep>& steps) {
    StepRecorder recorder;
    recorder.steps = &steps;
    recorder.expression = expression;
    return core::convertslot(resultSlot, expression, recorder);
}

bool recordrank(const char* postfix, std::vector<RankStep>& rank, std::string& verdict) {
    RankRecorder recorder{rank};
    const std::size_t first = rank.size();
    const bool wellFormed = core::rankwalk(postfix, recorder);
    if (wellFormed) {
        verdict = "well formed: the rank ends at 1 and never falls to 0";
    } else if (rank.size() == first) {
        verdict = "NOT WELL-FORMED: the form is empty, of rank 0";
    } else if (rank.back().rank <= 0) {
        // The place is the form up to the character, which needs no count.
        verdict = "NOT WELL-FORMED: the rank falls to " + std::to_string(rank.back().rank) + " once the form reads " +
                  std::string(postfix, rank.size() - first);
    } else {
        verdict = "NOT WELL-FORMED: the rank ends at " + std::to_string(rank.back().rank) + ", not 1";
    }
    return wellFormed;
}

ConversionSteps convertsteps(std::string_view expression) {
    ConversionSteps result;
    result.conversion = convertexpression(expression);
    // The text that convertexpression converts, in a slot with room for
    // what the core writes.
    const ConvertedText converted = convertedtext(expression);
    const std::size_t offset = converted.offset;
    const std::string& text = converted.text;
    std::string slot(text.size() + LINE_CAPACITY, '\0');
    const ConversionOutcome outcome = recordconversion(slot.data(), text.c_str(), result.steps);
    for (ConversionStep& step : result.steps) {
        step.position += offset;
    }
    ConversionStep& last = result.steps.back();
    if (converted.cutByZero && last.position == offset + text.size()) {
        // A zero byte ended the text that the core read: its end is the zero,
        // where the conversion's error is. Where the core found none, or an
        // unclosed "(" only there, the step is the error's, with the stack
        // and output of the step before (the text is not empty then, as an
        // empty one is the core's error too).
        last.symbol = "0x00";
        if (result.conversion.error != outcome.error) {
            const ConversionStep& before = result.steps[result.steps.size() - 2];
            last.kind = StepKind::Error;
            last.popped.clear();
            last.stack = before.stack;
            last.output = before.output;
            last.action = errormessage(result.conversion.error);
        }
    } else if (outcome.error == ConversionError::None) {
        recordrank(slot.c_str(), result.rank, result.verdict);
    }
    return result;
}
