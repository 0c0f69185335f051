// The conversion step by step, as data: the road watched by the recorder,
// and what a reader asks of a step.

#include "conversion_steps.h"

#include <algorithm>

#include "conversion_road.h"
#include "step_record.h"

ConversionSteps convertsteps(std::string_view expression) {
    ConversionSteps result;
    StepRecorder recorder;
    recorder.record = &result;
    result.conversion = convertwatched(expression, recorder);
    return result;
}

std::string stepstack(const ConversionSteps& steps, std::size_t index) {
    std::string stack;
    for (std::size_t step = steps.steps[index].top; step != NO_STEP; step = steps.steps[step].below) {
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
