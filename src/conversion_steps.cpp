// The conversion step by step, as data: the road watched by a recorder
// that keeps, for each step, what changed at it, with the stack as a chain
// of the steps that pushed, so that no step copies the stack or the output
// before it; and what a reader asks of a step.

#include "conversion_steps.h"

#include <algorithm>

#include "conversion_road.h"
#include "engine_core.h"

namespace postfix {

namespace {

// The recorder: an observer of the road (conversion_road.h), which sets each
// step's kind from what the core tells of it.
struct StepRecorder {
    ConversionSteps* record = nullptr;
    // Together with each step's `below` this makes the stack a linked list of step indexes. For
    // a+b*c the steps are a 0, + 1, b 2, * 3, c 4 and the end 5; after step 3 `top` is 3, whose
    // `below` is 1, whose `below` is NO_STEP.
    std::size_t top = NO_STEP;  // the step whose push is on top of the stack
    bool open = false;          // the last step is still being told

    // Must come before the first symbol, since `symbol` adds this offset to each index. The text
    // is copied into the record, so that later questions do not depend on the caller's buffer.
    void begin(std::size_t offset, std::string_view text) const {
        record->offset = offset;
        record->text = text;
    }
    void symbol(std::size_t index, char /*character*/) {
        // The core does not announce the end of a single symbol, so the next symbol closes the
        // step before it; the last step is closed by the core's own call of `finish`.
        finish();
        // The kind starts as End, and `pop` leaves the kind alone, so the step of the terminating
        // zero stays End unless a failure is told.
        ConversionStep step;
        step.position = record->offset + index;
        record->steps.push_back(step);
        open = true;
    }
    void operand(char character) const {
        record->steps.back().kind = StepKind::Operand;
        record->output += character;
    }
    // The character belongs to the step at `top`, as the core pops what it last pushed; following
    // `below` uncovers the one under it without erasing the popped step's record.
    void pop(char character) {
        record->output += character;
        top = record->steps[top].below;
    }
    void push(char character) {
        ConversionStep& step = record->steps.back();
        step.kind = StepKind::Push;
        step.pushed = character;
        // The core tells its pops before the push, so `top` is here what the popping left. It must
        // be saved before the next line replaces it with this step's own index.
        step.below = top;
        top = record->steps.size() - 1;
    }
    void drop() {
        // Unlike `pop`, this writes nothing to the output: a "(" never reaches the form. Where the
        // end finds an open "(", the core calls this too, and the `fail` that follows replaces
        // Close with Error.
        record->steps.back().kind = StepKind::Close;
        top = record->steps[top].below;
    }
    void fail(ConversionError /*error*/) const {
        record->steps.back().kind = StepKind::Error;
    }
    // Completes the open step with the stack and the output that it left.
    void finish() {
        // The first symbol arrives with no step recorded, and `back` on an empty vector is
        // undefined. The flag also keeps a finished step from being completed twice.
        if (open) {
            ConversionStep& step = record->steps.back();
            step.top = top;
            step.outputLength = record->output.size();
            open = false;
        }
    }
    void rank(char character, long long rank) const {
        record->rank.push_back({character, rank});
    }
};

// How a character stands in a step: itself where it can be shown.
std::string shown(char character) {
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
    // A plain char may be negative, which would spoil both the range test and the digit index.
    // Byte 0xE9 splits into 14 and 9 and is shown as "0xE9".
    const auto code = static_cast<unsigned char>(character);
    if (code > ' ' && code < DELETE) {
        return {character};
    }
    return std::string("0x") + DIGITS[code >> HEX_DIGIT_BITS] + DIGITS[code & HEX_DIGIT_MASK];
}

}  // namespace

ConversionSteps convertsteps(std::string_view expression) {
    ConversionSteps result;
    StepRecorder recorder;
    // The recorder writes into `result` while the road runs; `conversion` is filled in last, when
    // the road returns.
    recorder.record = &result;
    result.conversion = convertwatched(expression, recorder);
    return result;
}

std::string stepsymbol(const ConversionSteps& steps, std::size_t index) {
    // Positions count from the caller's text, so the offset comes off first. The end is known by
    // its index, not by a zero character, so a zero byte inside the text is shown as "0x00".
    const std::size_t at = steps.steps[index].position - steps.offset;
    return at < steps.text.size() ? shown(steps.text[at]) : "end";
}

std::string_view steppopped(const ConversionSteps& steps, std::size_t index) {
    const ConversionStep& step = steps.steps[index];
    // An operand's step lengthens the output by the operand itself, which was never on the stack.
    // In the other kinds, whatever was added came from pops.
    if (step.kind == StepKind::Operand) {
        return {};
    }
    // For a+b*c the lengths after the steps are 1, 1, 2, 2, 3 and 5, so the end's step gives the
    // two characters from index 3, "*+".
    const std::size_t from = index == 0 ? 0 : steps.steps[index - 1].outputLength;
    return std::string_view(steps.output).substr(from, step.outputLength - from);
}

StepRule steprule(const ConversionSteps& steps, std::size_t index) {
    switch (steps.steps[index].kind) {
        case StepKind::Operand:
            return StepRule::Output;
        case StepKind::Push:
            return steppopped(steps, index).empty() ? StepRule::Push : StepRule::PopPush;
        case StepKind::Close:
            return StepRule::Close;
        case StepKind::End:
            return StepRule::End;
        case StepKind::Error:
            break;
    }
    return StepRule::Error;
}

std::string_view stepkindname(const ConversionSteps& steps, std::size_t index) {
    return steprulewords(steprule(steps, index)).name;
}

std::size_t stepwriting(const ConversionSteps& steps, std::size_t at) {
    // Binary search works because the output only grows, so the lengths never fall from step to
    // step. For a*b+c they are 1, 1, 2, 3, 4, 5: character 2, the "*", was written by step 3, the
    // "+" that popped it.
    const auto found =
        std::upper_bound(steps.steps.begin(), steps.steps.end(), at,
                         [](std::size_t place, const ConversionStep& step) { return place < step.outputLength; });
    return found == steps.steps.end() ? NO_STEP : static_cast<std::size_t>(found - steps.steps.begin());
}

std::vector<std::size_t> unclosedplaces(const ConversionSteps& steps) {
    std::vector<std::size_t> places;
    // The size test keeps the subtraction of 2 below from wrapping round.
    if (steps.conversion.error != ConversionError::MissingClosing || steps.steps.size() < 2) {
        return places;
    }
    // The stack as the end found it: as the step before the end left it.
    for (std::size_t step = steps.steps[steps.steps.size() - 2].top; step != NO_STEP; step = steps.steps[step].below) {
        if (steps.steps[step].pushed == '(') {
            places.push_back(steps.steps[step].position);
        }
    }
    // The chain runs from the top down, so the places were gathered right to left: "((a" gives 1,
    // 0 and is turned into 0, 1.
    std::reverse(places.begin(), places.end());
    return places;
}

std::string stepstack(const ConversionSteps& steps, std::size_t index, std::size_t most) {
    std::string stack;
    // Starting at the top means that a limit cuts off the bottom: with "(+*" on the stack and
    // `most` 2, the result is "+*". The default, NO_STEP, is the largest size and so sets no
    // limit.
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
    const std::string_view popped = steppopped(steps, index);
    std::string action = popped.empty() ? std::string() : "pop " + std::string(popped) + " to the output";
    // Puts a comma before the words only where a pop has already been described.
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
            // A step records that it failed but not why; the conversion holds the reason, as an
            // error ends it and can stand at its last step alone. For "a+b)" the text is "pop + to
            // the output, no ( to pop: " and then the message.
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

// Why `waiting`, on the stack, goes to the output before `arriving` is
// pushed.
std::string popreason(char waiting, char arriving) {
    const std::string first(1, waiting);
    const std::string then(1, arriving);
    // An operator of lower priority is never popped, so what remains after this test is equal
    // priority. Two "^" do not get here, since "^" does not pop its own level.
    if (core::priorityof(waiting) > core::priorityof(arriving)) {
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
    // Must come before the priority tests: "(" has a priority of its own, 1, and would otherwise
    // be described as an operator that binds less tightly.
    if (*below == '(') {
        return "the ( below it opens a group, so " + pushed + " waits on it";
    }
    // Equal priority left on the stack means "^" over "^", as the other operators pop their equals
    // before they are pushed.
    if (core::priorityof(arriving) == core::priorityof(*below)) {
        return pushed + " groups from the right, so the " + under + " below waits";
    }
    return pushed + " binds tighter than " + under + " below it, so " + under + " waits";
}

}  // namespace

std::string stepreason(const ConversionSteps& steps, std::size_t index) {
    const ConversionStep& step = steps.steps[index];
    const std::string_view popped = steppopped(steps, index);
    switch (step.kind) {
        case StepKind::Operand:
            return "an operand goes straight to the output, in the order it comes";
        case StepKind::Close:
            return popped.empty() ? "a ) ends its group: nothing waits above its (, which is dropped"
                                  : "a ) ends its group: what waits above its ( goes to the output, and the ( "
                                    "is dropped";
        case StepKind::End:
            return popped.empty() ? "at the end nothing waits on the stack"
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
                    // An empty text fails at its terminating zero, with the same error as a bad
                    // character, so the two are told apart here.
                    return steps.text.empty() ? "an empty expression has no operand"
                                              : "this character is no operand, operator or parenthesis";
            }
        case StepKind::Push:
            break;
    }
    if (step.pushed == '(') {
        return "a ( opens a group: it waits on the stack for its )";
    }
    std::string reason;
    // One clause for each popped operator, then the reason for the push. The "-" in a+b*c-d pops
    // "*" as tighter, then "+" as its equal, and ends with "nothing waits on the stack, so - waits
    // there".
    for (const char waiting : popped) {
        reason += popreason(waiting, step.pushed) + "; ";
    }
    const char* below = step.below == NO_STEP ? nullptr : &steps.steps[step.below].pushed;
    return reason + pushreason(step.pushed, below);
}

StepComparison stepcomparison(const ConversionSteps& steps, std::size_t index) {
    const ConversionStep& step = steps.steps[index];
    StepComparison comparison;
    if (step.kind != StepKind::Push || step.pushed == '(') {
        return comparison;
    }
    // Looked at before the pops, because the character still below is the one that stopped the
    // popping. In a*b+c the "+" empties the stack, so it is compared with the "*" it popped
    // instead.
    if (step.below != NO_STEP) {
        comparison.with = ComparedWith::Below;
        comparison.words = pushreason(step.pushed, &steps.steps[step.below].pushed);
        return comparison;
    }
    const std::string_view popped = steppopped(steps, index);
    if (!popped.empty()) {
        comparison.with = ComparedWith::Popped;
        comparison.words = popreason(popped.back(), step.pushed);
    }
    return comparison;
}

std::string rankverdict(const ConversionSteps& steps) {
    if (steps.conversion.error != ConversionError::None) {
        return {};
    }
    // Happens for "()", which converts without an error but leaves no character for the walk to
    // report.
    if (steps.rank.empty()) {
        return std::string(NOT_WELL_FORMED) + ": the form is empty, of rank 0";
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
        // The walk stops at the character that brought the rank down, so the recorded characters
        // are exactly the form up to and including it: a+() gives the form "a+", with ranks 1 and
        // 0.
        for (const RankStep& step : steps.rank) {
            read += step.character;
        }
        return std::string(NOT_WELL_FORMED) + ": the rank falls to " + std::to_string(last) + " once the form reads " +
               read;
    }
    // Operands are left over here: "ab" has the ranks 1 and 2, so it ends at 2.
    return std::string(NOT_WELL_FORMED) + ": the rank ends at " + std::to_string(last) + ", not 1";
}

}  // namespace postfix
