#ifndef POSTFIX_CONVERSION_STEPS_H
#define POSTFIX_CONVERSION_STEPS_H

// The conversion of one expression step by step, as data: a step for each
// symbol that the converter handles and one for the end, with the operator
// stack and the postfix output after it and what the converter did; then,
// for a form that converted, its rank walk and the verdict. The program's
// --steps table lays out these steps, and so may any other program.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversion.h"

// What the converter did at a step.
enum class StepKind : unsigned char {
    Operand,  // sent the operand to the output
    Push,     // pushed the operator or "(", after popping what it must
    Close,    // popped to the matching "(" and dropped it
    End,      // emptied the stack at the end of the expression
    Error,    // found the error that ends the conversion
};

struct ConversionStep {
    std::string symbol;        // the character as shown: itself, "blank", "tab", "0xHH"
                               // for a byte that cannot be shown, or "end"
    std::size_t position = 0;  // its index in the caller's text; for the end,
                               // the index after the expression
    std::string stack;         // the operator stack after the step, bottom to top
    std::string output;        // the postfix output so far
    StepKind kind = StepKind::Operand;
    std::string popped;  // the operators sent to the output by the step, in order
    std::string action;  // what the converter did, in words
};

// One character of the postfix form and the rank after it.
struct RankStep {
    char character = '\0';
    long long rank = 0;
};

struct ConversionSteps {
    Conversion conversion;  // as convertexpression gives it
    std::vector<ConversionStep> steps;
    std::vector<RankStep> rank;  // the rank walk of the form, up to where it
                                 // stops; empty where there is no form
    std::string verdict;         // the rank walk's verdict, in words; empty
                                 // where there is no form
};

// Converts `expression` as convertexpression does, and tells how. Where a
// zero byte ends the text that the converter reads, the steps stop before
// it, at the error that the conversion names. Throws std::bad_alloc, having
// released what it took, where memory runs out.
ConversionSteps convertsteps(std::string_view expression);

#endif
