// The recorder of the steps: each step keeps what changed at it, and the
// stack is kept as a chain of the steps that pushed, so that no step copies
// the stack or the output before it.

#include "step_record.h"

#include <cassert>

#include "engine_core.h"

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

// The kind of a step from its symbol, until an error makes it the error's.
StepKind kindof(char character) {
    switch (core::kindof(character)) {
        case core::TokenKind::Operand:
            return StepKind::Operand;
        case core::TokenKind::Operator:
        case core::TokenKind::Opening:
            return StepKind::Push;
        case core::TokenKind::Closing:
            return StepKind::Close;
        default:
            return character == '\0' ? StepKind::End : StepKind::Error;
    }
}

}  // namespace

void StepRecorder::begin(std::size_t textOffset) {
    offset = textOffset;
}

void StepRecorder::symbol(std::size_t index, char character) {
    finish();
    ConversionStep step;
    step.symbol = shown(character);
    step.position = offset + index;
    step.kind = kindof(character);
    record->steps.push_back(std::move(step));
    open = true;
}

void StepRecorder::operand(char character) const {
    record->output += character;
}

void StepRecorder::pop(char character) {
    record->output += character;
    record->steps.back().popped += character;
    top = record->steps[top].below;
}

void StepRecorder::push(char character) {
    ConversionStep& step = record->steps.back();
    step.pushed = character;
    step.below = top;
    top = record->steps.size() - 1;
}

void StepRecorder::drop() {
    top = record->steps[top].below;
}

void StepRecorder::fail(ConversionError error) {
    record->steps.back().kind = StepKind::Error;
    record->conversion.error = error;
    if (error == ConversionError::MissingClosing) {
        top = record->steps[top].below;
    }
}

// Completes the open step with the stack and the output that it left.
void StepRecorder::finish() {
    if (open) {
        ConversionStep& step = record->steps.back();
        step.top = top;
        step.outputLength = record->output.size();
        open = false;
    }
}

// The end of the text is the zero byte; where the error is there, the step
// is the error's, with the stack and output of the step before (the text is
// not empty then, as an empty one is the core's error too).
void StepRecorder::zerobyte(bool errorThere) const {
    std::vector<ConversionStep>& steps = record->steps;
    ConversionStep& last = steps.back();
    last.symbol = "0x00";
    if (errorThere) {
        assert(steps.size() >= 2);
        const ConversionStep& before = steps[steps.size() - 2];
        last.kind = StepKind::Error;
        last.popped.clear();
        last.top = before.top;
        last.outputLength = before.outputLength;
        record->conversion.error = ConversionError::TokenNotRecognized;
    }
}

void StepRecorder::rank(char character, long long rank) const {
    if (character != '\0') {
        record->rank.push_back({character, rank});
    }
}

ConversionOutcome recordconversion(char* resultSlot, const char* expression, ConversionSteps& record) {
    StepRecorder recorder;
    recorder.record = &record;
    return core::convertslot(resultSlot, expression, recorder);
}

bool recordrank(const char* postfix, ConversionSteps& record) {
    StepRecorder recorder;
    recorder.record = &record;
    return core::rankwalk(postfix, recorder);
}
