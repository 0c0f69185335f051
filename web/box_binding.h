#ifndef POSTFIX_WEB_BOX_BINDING_H
#define POSTFIX_WEB_BOX_BINDING_H

// The box's conversion as the page holds it and reads it a step at a time:
// the records that cross to the page, by field name, and the functions that
// fill them from the engine and its tutor.

#include <emscripten/val.h>

#include <cstddef>
#include <string>
#include <vector>

#include "conversion_steps.h"
#include "expression.h"
#include "postfix_form.h"
#include "tutor.h"

// The longest stack or output that a step shows: the whole of any
// expression that a line of a file holds. A longer one shows its end,
// after CUT_MARK, where the step happens.
inline constexpr std::size_t SHOWN_CELL = LINE_CAPACITY;
inline constexpr char CUT_MARK[] = "\u2026";

// The conversion in the box, with the evaluation of its form for the
// letters' values last given.
struct PageConversion {
    ConversionSteps steps;
    bool outOfMemory = false;  // memory ran out: nothing else holds
    bool formed = false;       // there is a form: the expression converted
    Hint hint;                 // the tutor's hint at its trouble, if any
    // What the rank walk, the tree and the value show: the whole form, or
    // the output so far at a step, its first partLength characters
    // (focusform). The output so far is a start of the output at the last
    // step, whose rank walk and evaluation are made once and read at each
    // step: a step costs the same at any length.
    bool wholeShown = true;
    std::size_t partLength = 0;
    std::vector<RankStep> outputRank;  // the walk of the whole output, once made
    bool outputRanked = false;
    // The evaluation shown: of the form, or of the whole output with the
    // letters' values `evaluatedValues`; that of the output so far is its
    // start (formprefix).
    FormValue evaluation;
    bool outputEvaluated = false;
    std::vector<double> evaluatedValues;
};

struct PageSummary {
    std::string result;  // what the report shows for the expression: the
                         // form with its suffix, the message, or memory
                         // running out
    bool error = false;  // no form: an error, or memory running out
    bool empty = false;  // nothing is left of the expression once trimmed
    int position = -1;   // the byte index of the place at fault, or -1
    int end = 0;         // the byte index of the expression's end, its trimmed bytes aside
    std::size_t stepCount = 0;
    std::size_t rankCount = 0;
    std::string verdict;
    std::string letters;   // the letters of the form, each once, as they come
    std::string hintKind;  // as HINT_NAMES names it
    std::string hint;
    std::string apply;
};

// One step as the table shows it.
struct PageStep {
    std::string symbol;
    int position = 0;   // the byte index of its symbol, or of the end
    std::string stack;  // bottom to top, its end alone where it is long
    std::string output;
    std::string action;
    std::string why;
    std::string kind;  // its rule's name
    int popped = 0;    // the operators it took from the stack to the output
    int written = 0;   // the characters it wrote to the output: those, and an operand
};

struct PageValue {
    double value = 0;
    std::string error;  // why there is no value; empty where there is one
    std::size_t stepCount = 0;
    std::string stopCharacter;  // the character where the evaluation stopped, if it did at one
    bool pending = false;       // the output so far has no value yet, which is no error
};

// One step of the evaluation: the character, and the operation that it
// made, if any, with its operands and result.
struct PageValueStep {
    std::string character;
    bool operation = false;
    double left = 0;
    double right = 0;
    double value = 0;
};

struct PageRankStep {
    std::string character;
    double rank = 0;
};

// A guess of the postfix form, judged: its verdict in words and the step to
// look at, counted from 1.
// Where the guess is the form of a wrong rule, the rule's name and words.
// `at` is the place to mark in the guess, in code points from 0; -1 where
// there is no form to hold it against.
struct PageGuess {
    bool correct = false;
    std::string verdict;
    int step = 0;
    int at = 0;
    std::string holds;  // what the form holds there, for a student who has seen the step
    std::string misconception;
    std::string misconceptionWords;
};

// A choice for a step asked about, judged; where a wrong rule would have
// made it, the rule's name and words.
struct PageChoice {
    bool correct = false;
    std::string words;
    std::string misconception;
    std::string misconceptionWords;
};

// The operators marked on the stack as those a step pops, judged.
struct PagePops {
    bool correct = false;
    std::string words;
};

PageConversion convertbox(const std::string& expression);
PageSummary summaryof(const PageConversion& conversion);
// What the result says when it shows; empty where memory runs out.
std::string saidof(const PageConversion& conversion);
PageStep stepof(const PageConversion& conversion, std::size_t index);
std::string sentenceat(const PageConversion& conversion, std::size_t index, bool asking, bool counted);
// The words before the first step, where nothing is done yet.
std::string startsentenceof(const PageConversion& conversion);
void focusform(PageConversion& conversion, int shown);
PageGuess checkguess(const PageConversion& conversion, const std::string& written);
PageChoice judgechoiceof(const PageConversion& conversion, std::size_t index, const std::string& chosen);
// `marked` is an array of places on the stack before step `index`, from
// the bottom (0).
PagePops judgepopsof(const PageConversion& conversion, std::size_t index, const emscripten::val& marked);
// How many items the stack holds before step `index`: the place from the
// bottom of a shown stack's items, when its bottom is cut.
std::size_t depthbeforeof(const PageConversion& conversion, std::size_t index);
std::string steptableof(const PageConversion& conversion);
emscripten::val unclosedof(const PageConversion& conversion);
std::size_t rankcountof(const PageConversion& conversion);
PageRankStep rankstepof(const PageConversion& conversion, std::size_t index);
PageValue evaluatebox(PageConversion& conversion, const emscripten::val& letterValues);
PageValueStep valuestepof(const PageConversion& conversion, std::size_t index);
emscripten::val valuestackof(const PageConversion& conversion, std::size_t index);
emscripten::val treeof(const PageConversion& conversion);

// The rules that the steps follow, in the order of StepRule, each
// {name, title, rule, choice, pops}.
emscripten::val steprules();

std::string outofmemory();

#endif
