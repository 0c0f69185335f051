#ifndef POSTFIX_CONVERSION_STEPS_H
#define POSTFIX_CONVERSION_STEPS_H

// The conversion of one expression step by step, as data: a step for each
// symbol that the converter handles and one for the end, each holding what
// changed at it; then, for a form that converted, its rank walk. What a
// step shows (its symbol, stack, output and wording) is asked of the
// functions below. The program's --steps table lays out these steps, and so
// may any other program.

#include "standard_check.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_result.h"
#include "step_rules.h"

namespace postfix {

// What the converter did at a step.
enum class StepKind : unsigned char {
    Operand,  // sent the operand to the output
    Push,     // pushed the operator or "(", after popping what it must
    Close,    // popped to the matching "(" and dropped it
    End,      // emptied the stack at the end of the expression
    Error,    // found the error that ends the conversion
};

// The name of `kind` as it is spelled here: "Operand".
constexpr std::string_view to_string(StepKind kind) {
    constexpr std::string_view NAMES[] = {"Operand", "Push", "Close", "End", "Error"};
    return NAMES[static_cast<int>(kind)];
}

// The index of no step: below the bottom of the stack.
inline constexpr std::size_t NO_STEP = static_cast<std::size_t>(-1);

struct ConversionStep {
    std::size_t position = 0;  // its symbol's index in the caller's text; for
                               // the end, the index after the expression
    StepKind kind = StepKind::End;
    char pushed = '\0';            // the operator or "(" that the step pushed, if any
    std::size_t outputLength = 0;  // the output after the step is this long a
                                   // prefix of ConversionSteps::output
    std::size_t top = NO_STEP;     // the step whose push is on top of the stack
                                   // after this step
    std::size_t below = NO_STEP;   // for a step that pushed, the step whose push
                                   // lies under its own
};

// One character of the postfix form and the rank after it.
struct RankStep {
    char character = '\0';
    long long rank = 0;
};

struct ConversionSteps {
    Conversion conversion;   // as convertexpression gives it
    std::string text;        // the expression as the converter read it, trimmed
    std::size_t offset = 0;  // where `text` begins in the caller's expression
    std::vector<ConversionStep> steps;
    std::string output;          // every character that the converter sent to
                                 // the output, in order, also where it then failed
    std::vector<RankStep> rank;  // the rank walk of the form, up to where it
                                 // stops; empty where there is no form
};

// Converts `expression` as convertexpression does, once, and records how.
// Throws std::bad_alloc, having released what it took, where memory runs out.
ConversionSteps convertsteps(std::string_view expression);

// The symbol of step `index` as shown: the character, "blank", "tab", "0xHH"
// for a byte that cannot be shown, or "end".
std::string stepsymbol(const ConversionSteps& steps, std::size_t index);

// The operators that step `index` sent to the output, in order: a view into
// `steps`.
std::string_view steppopped(const ConversionSteps& steps, std::size_t index);

// The rule that step `index` follows: its kind, with a push that popped
// first told apart from one that did not.
StepRule steprule(const ConversionSteps& steps, std::size_t index);

// The kind of step `index` as a reader names it, its rule's name: "output",
// "push", "pop-push" (a push that popped first), "close", "end" or "error".
std::string_view stepkindname(const ConversionSteps& steps, std::size_t index);

// The step that writes character `at` of the output: the first whose output
// is longer than `at`; NO_STEP where the output is no longer.
std::size_t stepwriting(const ConversionSteps& steps, std::size_t at);

// Where the "(" stand that still wait when the conversion ends with one never
// closed, from the left, as indexes in the caller's text; none for any other
// conversion.
std::vector<std::size_t> unclosedplaces(const ConversionSteps& steps);

// The operator stack after step `index`, bottom to top; only its `most`
// topmost operators where it holds more.
std::string stepstack(const ConversionSteps& steps, std::size_t index, std::size_t most = NO_STEP);

// The postfix output after step `index`: a view into `steps`.
std::string_view stepoutput(const ConversionSteps& steps, std::size_t index);

// What the converter did at step `index`, in words, such as "pop * to the
// output, push +", or the error's message after what led to it.
std::string stepaction(const ConversionSteps& steps, std::size_t index);

// Why the converter did what it did at step `index`, in words, such as "*
// binds tighter than + below it, so + waits".
std::string stepreason(const ConversionSteps& steps, std::size_t index);

// What a step compared the operator at hand with, where it compared it
// with one waiting on the stack.
enum class ComparedWith : unsigned char {
    Nothing,  // the step compared nothing: an operand, a (, a ), the end,
              // an error, or a push onto an empty stack
    Below,    // the operator or ( that it stopped at, left waiting below it
    Popped,   // the last operator that it popped, the stack then empty
};

// The comparison that decided step `index`, and its reason, such as "*
// binds tighter than + below it, so + waits" or "* binds tighter than +, so
// * goes first"; empty where it compared nothing.
struct StepComparison {
    ComparedWith with = ComparedWith::Nothing;
    std::string words;
};

StepComparison stepcomparison(const ConversionSteps& steps, std::size_t index);

// The rank walk's verdict, in words, such as "well formed: the rank ends at
// 1 and never falls to 0"; empty where there is no form.
std::string rankverdict(const ConversionSteps& steps);

}  // namespace postfix

#endif
