#ifndef POSTFIX_WEB_BOX_BINDING_H
#define POSTFIX_WEB_BOX_BINDING_H

// The box's tutoring session as the page holds it: the records that cross
// to the page, by field name, and the functions that fill them from the
// session (tutor_session.h) and the form's reading. Only marshalling: every
// decision, what a view may show among them, is the session's.

#include <emscripten/val.h>

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "expression.h"
#include "postfix_form.h"
#include "tutor_session.h"

namespace postfix {

// The longest stack or output that a step shows: the whole of any
// expression that a line of a file holds. A longer one shows its end,
// after CUT_MARK, where the step happens.
inline constexpr std::size_t SHOWN_CELL = LINE_CAPACITY;
inline constexpr char CUT_MARK[] = "\u2026";

// The session in the box, with the evaluation of what the form's views
// show for the letters' values last given.
struct PageBox {
    TutorSession session;
    bool outOfMemory = false;  // memory ran out: nothing else holds
    bool restored = true;      // a record it was made from was read whole
    // The output so far is a start of the output at the last step, whose
    // rank walk and evaluation are made once and read at each step: a step
    // costs the same at any length.
    std::vector<RankStep> outputRank;  // the walk of the whole output, once made
    bool outputRanked = false;
    // The evaluation shown: of the form, or of the whole output with the
    // letters' values `evaluatedValues`; that of the output so far is its
    // start (formprefix).
    FormValue evaluation;
    bool outputEvaluated = false;
    std::vector<double> evaluatedValues;
};

// What the page may know of the box at once, whatever is hidden.
struct PageSummary {
    bool empty = false;   // nothing is left of the expression once trimmed
    int end = 0;          // the byte index of the expression's end, its trimmed bytes aside
    int endPlace = 0;     // that end in characters (code points), as a fault is placed
    std::string letters;  // the letters of the expression, each once, as they come
};

// One row of the step table, or the step at hand in the figure.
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

// The step at hand and the table (StepView), with the figure's stack and
// output and, at a step shown, the step itself for its move.
struct PageStepView {
    int position = 0;
    int count = 0;  // 0 while the count of steps may not be told
    bool asking = false;
    bool marking = false;
    int rows = 0;
    int current = -1;
    bool canBack = false;
    bool canForward = false;
    bool canPlay = false;
    bool canWhole = false;
    std::string sentence;
    std::string rule;
    std::string stack;   // the figure's, bottom to top
    std::string output;  // the output so far that the figure shows
    int atHand = 0;      // the byte index of the symbol at hand
    // What the step shown compared the symbol at hand with: "below" (the
    // figure's item under its top), "popped" (the output's last character
    // written) or ""; and why, in words.
    std::string compared;
    std::string comparison;
    bool shown = false;  // a step shown, whose move the next fields give
    PageStep step;
    bool resultShown = false;
    bool formWhole = false;
    int formLength = 0;
    // The toggles as the session has them.
    bool tryFirst = true;
    bool practising = false;
    std::string asked;  // as ASKED_NAMES names it
    bool whole = false;
};

struct PageResult {
    bool shown = false;
    bool empty = false;
    bool error = false;
    std::string label;
    std::string text;
    std::string note;
    int place = -1;
    std::string hintKind;  // as HINT_NAMES names it, where the hint shows
    std::string hint;
    std::string apply;
    std::string said;
    std::string verdict;
};

struct PagePractice {
    bool on = false;
    int step = 0;
    bool marking = false;
    int depth = 0;
    std::string tier;
    std::string words;
    std::string misconception;
    std::string misconceptionWords;
    std::string guide;
    std::string score;
};

struct PageCounted {
    bool counted = false;
    std::string kind;
    bool right = false;
};

struct PageGuess {
    bool correct = false;
    std::string verdict;
    int step = 0;  // 0 where no step may be named
    int at = -1;   // the place to mark in what was written, in code points; -1 for none
    std::string misconception;
    std::string misconceptionWords;
};

struct PageFault {
    bool correct = false;
    std::string words;
    PageCounted counted;
};

// The session of `expression`, with the toggles given (`asked` as
// ASKED_NAMES names it); where memory runs out, a box that says so.
// The asked part named `name` (ASKED_NAMES).
AskedPart askednamed(const std::string& name);

// The session's view of the step at hand; none where memory ran out.
StepView boxview(const PageBox& box);

// What `read` gives, or what `fallback` gives where memory runs out on the
// way: no view that the page asks for throws.
template <typename Read, typename Fallback>
auto guarded(Read&& read, Fallback&& fallback) -> decltype(read()) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return fallback();
    }
}

PageBox openbox(const std::string& expression, bool tryFirst, bool practising, const std::string& asked, bool whole);
// The session of `expression` as `record` (sessionrecord) leaves it.
PageBox restorebox(const std::string& expression, const std::string& record);

PageSummary summaryof(const PageBox& box);
PageStepView stepviewof(const PageBox& box);
PageResult resultof(const PageBox& box);
PagePractice practiceof(const PageBox& box);
// Each rule's choice as the session has it: "right", "wrong" or "", and
// whether it may be chosen now, in the rules' order.
emscripten::val choicesof(const PageBox& box);
// The byte indexes of the "(" never closed, where the result shows them.
emscripten::val unclosedof(const PageBox& box);
// Row `index` of the step table, where the session shows it; else empty.
PageStep rowof(const PageBox& box, std::size_t index);
bool restoredof(const PageBox& box);

int movebox(PageBox& box, int position);
PageCounted chooseof(PageBox& box, const std::string& rule);
// `places` is an array of places on the stack, from its bottom (0).
PageCounted leavingof(PageBox& box, const emscripten::val& places);
PageGuess guessof(PageBox& box, const std::string& written);
PageFault faultat(PageBox& box, std::size_t at, const std::string& kind);
void settryfirstof(PageBox& box, bool on);
void setpractisingof(PageBox& box, bool on);
void setaskedof(PageBox& box, const std::string& asked);
void setwholeof(PageBox& box, bool on);
void answerbeforeof(PageBox& box, int position);

std::string copystepsof(const PageBox& box);
std::string recordof(const PageBox& box);
// What was last written in the session's form box, or nothing.
std::string lastguessof(const PageBox& box);
std::string resultlineof(const PageBox& box, std::size_t number, const std::string& expression);
// The line of a set's results for an exercise kept as `record`, or, with
// no record, for one not taken yet.
std::string keptresultline(std::size_t number, const std::string& expression, const std::string& record);

// The rules that the steps follow, in the order of StepRule, each
// {name, title, rule, choice, pops}; the faults that a student may name,
// each {name, words}.
emscripten::val steprules();
emscripten::val faultkinds();

std::string outofmemory();

}  // namespace postfix

#endif
