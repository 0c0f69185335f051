// The box's session and its views: each record filled from the session and
// the form's reading, as the page asks for it; nothing is decided here.

#include "box_binding.h"

#include <emscripten.h>

#include <algorithm>
#include <new>

#include "engine_core.h"
#include "misconceptions.h"
#include "run.h"

namespace postfix {

namespace {

// Builds the records and arrays that the page draws from a box. Opening or restoring makes the box
// and catches a lack of memory there; each view then reads the session without changing it, so the
// page can ask for views in whatever order it likes. Most record views run inside guarded, which
// swaps in a fallback when memory runs out midway. Indexes become ints with -1 for none, and
// enumerators become names through tables indexed by their number. A step's row is made in one
// place, shared by the table, the figure and the step shown.
PageStep pagestep(const ConversionSteps& steps, std::size_t index) {
    PageStep shown;
    shown.symbol = symbolshown(steps, index);
    shown.position = static_cast<int>(steps.steps[index].position);
    // The stack's top part: one operator more than is shown tells that it
    // goes on.
    const std::string stack = stepstack(steps, index, SHOWN_CELL + 1);
    // A longer stack comes back as SHOWN_CELL + 1 operators. Dropping two makes room for the mark:
    // were SHOWN_CELL 5, six operators would become the mark and the top four, five characters in
    // all. The mark takes several bytes, so the byte length is no measure of the cell's width.
    shown.stack = stack.size() <= SHOWN_CELL ? stack : CUT_MARK + stack.substr(2);
    const std::string_view output = stepoutput(steps, index);
    // The whole output is at hand here, so the cut is counted from its end. Were SHOWN_CELL 5, an
    // output of 8 would start at 8 - 5 + 1 = 4 and keep its last four characters after the mark.
    shown.output = output.size() <= SHOWN_CELL ? std::string(output)
                                               : CUT_MARK + std::string(output.substr(output.size() - SHOWN_CELL + 1));
    shown.action = stepaction(steps, index);
    shown.why = reasonshown(steps, index);
    shown.kind = stepkindname(steps, index);
    shown.popped = static_cast<int>(steppopped(steps, index).size());
    // outputLength is a running total, so a step's own share is the difference from the step
    // before; the first step has none before it and counts from 0. Totals of 1, 1, 2 give 1, 0, 1.
    shown.written =
        static_cast<int>(steps.steps[index].outputLength - (index > 0 ? steps.steps[index - 1].outputLength : 0));
    return shown;
}

}  // namespace

// Only the whole step's name is compared; whatever else comes in means AskedPart::Kind, so no name
// is refused.
AskedPart askednamed(const std::string& name) {
    return name == ASKED_NAMES[static_cast<int>(AskedPart::WholeStep)] ? AskedPart::WholeStep : AskedPart::Kind;
}

StepView boxview(const PageBox& box) {
    return box.outOfMemory ? StepView() : stepview(box.session);
}

// A failure still returns a box, so the page has a handle to ask for the result, which then
// carries the error. The other functions rely on the flag to keep off the blank session.
PageBox openbox(const std::string& expression, bool tryFirst, bool practising, const std::string& asked, bool whole) {
    PageBox box;
    try {
        box.session = opensession(expression, tryFirst, practising, askednamed(asked), whole);
    } catch (const std::bad_alloc&) {
        box.session = TutorSession();
        box.outOfMemory = true;
    }
    return box;
}

// restoresession fills the box's session in place, so running out midway could leave it part
// filled; the blank session replaces that. The restored flag then keeps its initial true, because
// the assignment was not reached.
PageBox restorebox(const std::string& expression, const std::string& record) {
    PageBox box;
    try {
        box.restored = restoresession(box.session, expression, record);
    } catch (const std::bad_alloc&) {
        box.session = TutorSession();
        box.outOfMemory = true;
    }
    return box;
}

// The message crosses as its format text stands, with no arguments put in.
std::string outofmemory() {
    return fatalexit(FatalCase::OutOfMemory).format;
}

PageSummary summaryof(const PageBox& box) {
    PageSummary summary;
    if (box.outOfMemory) {
        return summary;
    }
    const ConversionSteps& steps = box.session.steps;
    // Both ends are counted in the expression as typed, so the bytes trimmed from its front are
    // added back. With two leading spaces before a+b, offset is 2, the text is 3 long and end is
    // 5. A flagged box returns earlier with empty false and end 0, so empty alone does not tell
    // that there is an expression.
    summary.empty = steps.text.empty();
    summary.end = static_cast<int>(steps.offset + steps.text.size());
    summary.endPlace = static_cast<int>(characterat(box.session, steps.offset + steps.text.size()));
    summary.letters = formletters(steps.text);
    return summary;
}

PageStepView stepviewof(const PageBox& box) {
    return guarded(
        [&]() -> PageStepView {
            PageStepView shown;
            if (box.outOfMemory) {
                return shown;
            }
            const ConversionSteps& steps = box.session.steps;
            const StepView view = stepview(box.session);
            shown.position = static_cast<int>(view.position);
            shown.count = static_cast<int>(view.count);
            shown.asking = view.asking;
            shown.marking = view.marking;
            shown.rows = static_cast<int>(view.rows);
            // Step 0 is the first step, so none has to be a number outside the range.
            shown.current = view.current == NO_STEP ? -1 : static_cast<int>(view.current);
            shown.canBack = view.canBack;
            shown.canForward = view.canForward;
            shown.canPlay = view.canPlay;
            shown.canWhole = view.canWhole;
            shown.sentence = view.sentence;
            shown.rule = view.rule;
            // The figure and the step shown are separate indexes, and either may be missing. The
            // stack and output come from the figure's step, while the move comes from view.current
            // further down. Without these tests NO_STEP would be used as an index into the steps.
            if (view.figure != NO_STEP) {
                const PageStep figure = pagestep(steps, view.figure);
                shown.stack = figure.stack;
                shown.output = figure.output;
            }
            // The view gives an index into the steps, but the page gets that step's byte position.
            // With no steps there is nothing to index, and atHand stays 0.
            if (!steps.steps.empty()) {
                shown.atHand = static_cast<int>(steps.steps[view.atHand].position);
            }
            // Indexed by the enumerator's number, so the entries have to keep the order of that
            // enumeration, and a new enumerator needs its own entry here.
            constexpr const char* COMPARED[] = {"", "below", "popped"};
            shown.compared = COMPARED[static_cast<int>(view.comparison.with)];
            shown.comparison = view.comparison.words;
            // The toggles are read from the session in the same call as the view, so the page's
            // controls and the step it draws agree.
            shown.tryFirst = box.session.tryFirst;
            shown.practising = box.session.practising;
            shown.asked = ASKED_NAMES[static_cast<int>(box.session.asked)];
            shown.whole = box.session.whole;
            shown.resultShown = view.resultShown;
            shown.formWhole = view.formWhole;
            shown.formLength = static_cast<int>(view.formLength);
            shown.shown = view.current != NO_STEP;
            if (shown.shown) {
                shown.step = pagestep(steps, view.current);
            }
            return shown;
        },
        [] { return PageStepView(); });
}

namespace {

// The result where memory ran out.
PageResult outofmemoryresult() {
    // Both flags are set so that the page shows the message as an error; the hint stays empty and
    // place stays -1.
    PageResult shown;
    shown.shown = true;
    shown.error = true;
    shown.label = "Error:";
    shown.text = outofmemory();
    return shown;
}

}  // namespace

PageResult resultof(const PageBox& box) {
    // Memory that runs out here gives the same error as a flagged box, but the box is const and
    // its flag stays as it was, so a later call may succeed.
    return guarded(
        [&]() -> PageResult {
            if (box.outOfMemory) {
                return outofmemoryresult();
            }
            PageResult shown;
            ResultView view = resultview(box.session);
            shown.shown = view.shown;
            shown.empty = view.empty;
            shown.error = view.error;
            shown.label = std::move(view.label);
            shown.text = std::move(view.text);
            shown.note = std::move(view.note);
            shown.place = view.place == NO_PLACE ? -1 : static_cast<int>(view.place);
            // Without a hint the three strings stay empty, and the page sees no name for
            // HintKind::None.
            if (view.hint.kind != HintKind::None) {
                shown.hintKind = HINT_NAMES[static_cast<int>(view.hint.kind)];
                shown.hint = std::move(view.hint.words);
                shown.apply = std::move(view.hint.apply);
            }
            shown.said = std::move(view.said);
            shown.verdict = std::move(view.verdict);
            return shown;
        },
        [] { return outofmemoryresult(); });
}

emscripten::val unclosedof(const PageBox& box) {
    emscripten::val array = emscripten::val::array();
    if (!box.outOfMemory) {
        // The loop binds to a plain member of the view, which keeps a temporary view alive until
        // the loop ends. Reaching the list through a function call on the view might not.
        for (const std::size_t place : resultview(box.session).unclosed) {
            array.call<void>("push", static_cast<double>(place));
        }
    }
    return array;
}

PagePractice practiceof(const PageBox& box) {
    return guarded(
        [&]() -> PagePractice {
            PagePractice shown;
            if (box.outOfMemory) {
                return shown;
            }
            PracticeView view = practiceview(box.session);
            shown.on = view.on;
            shown.step = static_cast<int>(view.step);
            shown.marking = view.marking;
            shown.depth = static_cast<int>(view.depth);
            shown.tier = TIER_NAMES[static_cast<int>(view.tier)];
            shown.words = std::move(view.words);
            // The rule picks the wording, and both its name and its words are copied into the
            // record, so nothing in the record refers back to the table.
            const MisconceptionWords& wrong = misconceptionwords(view.rule);
            shown.misconception = wrong.name;
            shown.misconceptionWords = wrong.words;
            shown.guide = std::move(view.guide);
            shown.score = std::move(view.score);
            return shown;
        },
        [] { return PagePractice(); });
}

emscripten::val choicesof(const PageBox& box) {
    emscripten::val choices = emscripten::val::array();
    if (box.outOfMemory) {
        return choices;
    }
    const PracticeView view = practiceview(box.session);
    // The two lists are read side by side with one index, so open needs an entry for each one in
    // chosen. The position in the array is all that tells script which rule a choice belongs to.
    for (std::size_t rule = 0; rule < view.chosen.size(); ++rule) {
        emscripten::val choice = emscripten::val::object();
        choice.set("chosen", std::string(view.chosen[rule]));
        choice.set("open", static_cast<bool>(view.open[rule]));
        choices.call<void>("push", choice);
    }
    return choices;
}

PageStep rowof(const PageBox& box, std::size_t index) {
    return guarded(
        [&]() -> PageStep {
            // The bound is the number of rows the session shows, not the number of steps. With 3
            // rows shown out of 7 steps, index 3 gives an empty row, which keeps hidden steps from
            // the page.
            if (index >= boxview(box).rows) {
                return {};
            }
            return pagestep(box.session.steps, index);
        },
        [] { return PageStep(); });
}

// Also true for a box from openbox, and for one whose restoring ran out of memory, so it does not
// tell those cases apart.
bool restoredof(const PageBox& box) {
    return box.restored;
}

// The array follows the order of STEP_RULES, and the strings are copied, so script may keep it
// after the call.
emscripten::val steprules() {
    emscripten::val rules = emscripten::val::array();
    for (const StepRuleWords& words : STEP_RULES) {
        emscripten::val rule = emscripten::val::object();
        rule.set("name", std::string(words.name));
        rule.set("title", std::string(words.title));
        rule.set("rule", std::string(words.rule));
        rule.set("choice", std::string(words.choice));
        rules.call<void>("push", rule);
    }
    return rules;
}

emscripten::val faultkinds() {
    emscripten::val kinds = emscripten::val::array();
    // Entry 0 is left out of what the page offers, so the array's index 0 is kind 1. Script should
    // hand back the name, which faultat looks up, and not the index.
    for (std::size_t kind = 1; kind < std::size(FAULT_KINDS); ++kind) {
        emscripten::val each = emscripten::val::object();
        each.set("name", std::string(FAULT_KINDS[kind].name));
        each.set("words", std::string(FAULT_KINDS[kind].words));
        kinds.call<void>("push", each);
    }
    return kinds;
}

}  // namespace postfix
