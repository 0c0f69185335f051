// The conversion step by step, as data: the road watched by the recorder,
// and what a reader asks of a step.

#include "conversion_steps.h"

#include <algorithm>

#include "conversion_road.h"
#include "engine_core.h"
#include "step_record.h"

ConversionSteps convertsteps(std::string_view expression) {
    ConversionSteps result;
    StepRecorder recorder;
    recorder.record = &result;
    result.conversion = convertwatched(expression, recorder);
    return result;
}

std::string stepstack(const ConversionSteps& steps, std::size_t index, std::size_t most) {
    std::string stack;
    for (std::size_t step = steps.steps[index].top; step != NO_STEP && stack.size() < most;
         step = steps.steps[step].below) {
        stack += steps.steps[step].pushed;
    }
    std::reverse(stack.begin(), stack.end());
    return stack;
}

std::string_view stepoutput(const ConversionSteps& steps, std::size_t index) {
    return std::string_view(steps.output).substr(0, steps.steps[index].outputLength);
}

std::string stepaction(const ConversionSteps& steps, std::size_t index) {
    const ConversionStep& step = steps.steps[index];
    std::string action = step.popped.empty() ? std::string() : "pop " + step.popped + " to the output";
    const auto then = [&action](std::string_view words) {
        action += action.empty() ? "" : ", ";
        action += words;
    };
    switch (step.kind) {
        case StepKind::Operand:
            return "to the output";
        case StepKind::Push:
            then(std::string("push ") + step.pushed);
            break;
        case StepKind::Close:
            then("drop (");
            break;
        case StepKind::End:
            if (action.empty()) {
                action = "nothing to pop";
            }
            break;
        case StepKind::Error: {
            const ConversionError error = steps.conversion.error;
            if (error == ConversionError::MissingOpening) {
                then("no ( to pop");
            } else if (error == ConversionError::MissingClosing) {
                then("a ( is left open");
            }
            action += action.empty() ? "" : ": ";
            action += errormessage(error);
            break;
        }
    }
    return action;
}

namespace {

// How tightly an operator binds, from its token priority.
int levelof(char operatorCharacter) {
    return core::CHARACTERS.priorities[static_cast<unsigned char>(operatorCharacter)];
}

// Why `waiting`, on the stack, goes to the output before `arriving` is
// pushed.
std::string popreason(char waiting, char arriving) {
    const std::string first(1, waiting);
    const std::string then(1, arriving);
    if (levelof(waiting) > levelof(arriving)) {
        return first + " binds tighter than " + then + ", so " + first + " goes first";
    }
    return then + " and " + first + " bind alike and group from the left, so " + first + " goes first";
}

// Why `arriving` is pushed over `below`, the character left on top, if any.
std::string pushreason(char arriving, const char* below) {
    const std::string pushed(1, arriving);
    if (below == nullptr) {
        return "nothing waits on the stack, so " + pushed + " waits there";
    }
    const std::string under(1, *below);
    if (*below == '(') {
        return "the ( below it opens a group, so " + pushed + " waits on it";
    }
    if (levelof(arriving) == levelof(*below)) {
        return pushed + " groups from the right, so the " + under + " below waits";
    }
    return pushed + " binds tighter than " + under + " below it, so " + under + " waits";
}

}  // namespace

std::string stepreason(const ConversionSteps& steps, std::size_t index) {
    const ConversionStep& step = steps.steps[index];
    switch (step.kind) {
        case StepKind::Operand:
            return "an operand goes straight to the output, in the order it comes";
        case StepKind::Close:
            return step.popped.empty() ? "a ) ends its group: nothing waits above its (, which is dropped"
                                       : "a ) ends its group: what waits above its ( goes to the output, and the ( "
                                         "is dropped";
        case StepKind::End:
            return step.popped.empty() ? "at the end nothing waits on the stack"
                                       : "at the end every operator still waiting goes to the output, top first";
        case StepKind::Error:
            switch (steps.conversion.error) {
                case ConversionError::MissingOpening:
                    return "a ) needs a ( on the stack to end its group, and none is left";
                case ConversionError::MissingClosing:
                    return "a ( on the stack was never ended by a )";
                case ConversionError::WhitespaceInside:
                    return "a blank or a tab may not stand inside an expression";
                default:
                    return step.symbol == "end" ? "an empty expression has no operand"
                                                : "this character is no operand, operator or parenthesis";
            }
        case StepKind::Push:
            break;
    }
    if (step.pushed == '(') {
        return "a ( opens a group: it waits on the stack for its )";
    }
    std::string reason;
    for (const char waiting : step.popped) {
        reason += popreason(waiting, step.pushed) + "; ";
    }
    const char* below = step.below == NO_STEP ? nullptr : &steps.steps[step.below].pushed;
    return reason + pushreason(step.pushed, below);
}

std::string rankverdict(const ConversionSteps& steps) {
    if (steps.conversion.error != ConversionError::None) {
        return {};
    }
    if (steps.rank.empty()) {
        return "NOT WELL-FORMED: the form is empty, of rank 0";
    }
    // The walk goes on while the rank is above 0, so a last rank of 1 is the
    // rank at the form's end.
    const long long last = steps.rank.back().rank;
    if (last == 1) {
        return "well formed: the rank ends at 1 and never falls to 0";
    }
    if (last <= 0) {
        // The place is the form up to the character, which needs no count.
        std::string read;
        for (const RankStep& step : steps.rank) {
            read += step.character;
        }
        return "NOT WELL-FORMED: the rank falls to " + std::to_string(last) + " once the form reads " + read;
    }
    return "NOT WELL-FORMED: the rank ends at " + std::to_string(last) + ", not 1";
}
