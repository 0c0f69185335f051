// The engine bound to the page through embind: the records and functions of
// the box's conversion (box_binding.h) and of the run in the worker
// (run_binding.h), registered by name. Nothing here but the names.

#include <emscripten/bind.h>

#include "box_binding.h"
#include "exercise_binding.h"
#include "exercises.h"
#include "run_binding.h"
#include "tutor.h"

// Registers with embind what JavaScript can call in this module. A call to convert gives a
// PageConversion handle whose state stays in the C++ heap; its methods return value objects, which
// arrive as plain JavaScript copies. Two methods change that state: focus picks the whole form or
// the output so far for the rank walk, the tree and the value, and evaluate fills the evaluation
// that valueStep and valueStack read, so it must come before them. The quoted names are what
// scripts use, so renaming one breaks its callers though the C++ still compiles.
EMSCRIPTEN_BINDINGS(postfix_page) {
    using namespace emscripten;
    // position follows wellFormed while error follows formed, so neither can be told from the
    // other.
    value_object<PageSummary>("PageSummary")
        .field("result", &PageSummary::result)
        .field("error", &PageSummary::error)
        .field("empty", &PageSummary::empty)
        .field("end", &PageSummary::end)
        .field("position", &PageSummary::position)
        .field("stepCount", &PageSummary::stepCount)
        .field("rankCount", &PageSummary::rankCount)
        .field("verdict", &PageSummary::verdict)
        .field("letters", &PageSummary::letters)
        .field("hintKind", &PageSummary::hintKind)
        .field("hint", &PageSummary::hint)
        .field("apply", &PageSummary::apply);
    // written is the growth of the output length in the step: from 1 to 3 gives 2, and the first
    // step counts from 0.
    value_object<PageStep>("PageStep")
        .field("symbol", &PageStep::symbol)
        .field("position", &PageStep::position)
        .field("stack", &PageStep::stack)
        .field("output", &PageStep::output)
        .field("action", &PageStep::action)
        .field("why", &PageStep::why)
        .field("kind", &PageStep::kind)
        .field("popped", &PageStep::popped)
        .field("written", &PageStep::written);
    // stepCount bounds the indexes for valueStep, as the stored evaluation may run on past the
    // output so far.
    value_object<PageValue>("PageValue")
        .field("value", &PageValue::value)
        .field("error", &PageValue::error)
        .field("stepCount", &PageValue::stepCount)
        .field("stopCharacter", &PageValue::stopCharacter)
        .field("pending", &PageValue::pending);
    value_object<PageValueStep>("PageValueStep")
        .field("character", &PageValueStep::character)
        .field("operation", &PageValueStep::operation)
        .field("left", &PageValueStep::left)
        .field("right", &PageValueStep::right)
        .field("value", &PageValueStep::value);
    // Bound the index by the rankCount method, which follows focus; the summary's rankCount is for
    // the whole form.
    value_object<PageRankStep>("PageRankStep")
        .field("character", &PageRankStep::character)
        .field("rank", &PageRankStep::rank);
    value_object<PageGuess>("PageGuess")
        .field("correct", &PageGuess::correct)
        .field("verdict", &PageGuess::verdict)
        .field("step", &PageGuess::step)
        .field("at", &PageGuess::at)
        .field("holds", &PageGuess::holds)
        .field("misconception", &PageGuess::misconception)
        .field("misconceptionWords", &PageGuess::misconceptionWords);
    value_object<PageChoice>("PageChoice")
        .field("correct", &PageChoice::correct)
        .field("words", &PageChoice::words)
        .field("misconception", &PageChoice::misconception)
        .field("misconceptionWords", &PageChoice::misconceptionWords);
    value_object<PagePops>("PagePops").field("correct", &PagePops::correct).field("words", &PagePops::words);
    value_object<PageRun>("PageRun")
        .field("exitCode", &PageRun::exitCode)
        .field("errors", &PageRun::errors)
        .field("meaning", &PageRun::meaning);
    // The bound functions are free functions: embind passes the handle as their first parameter.
    // stepof and rankstepof index their vectors unchecked, so the caller keeps within the counts.
    class_<PageConversion>("PageConversion")
        .function("summary", &summaryof)
        .function("said", &saidof)
        .function("step", &stepof)
        .function("sentence", &sentenceat)
        .function("startSentence", &startsentenceof)
        .function("rankStep", &rankstepof)
        .function("evaluate", &evaluatebox)
        .function("valueStep", &valuestepof)
        .function("valueStack", &valuestackof)
        .function("tree", &treeof)
        .function("focus", &focusform)
        .function("rankCount", &rankcountof)
        .function("stepTable", &steptableof)
        .function("checkGuess", &checkguess)
        .function("judgeChoice", &judgechoiceof)
        .function("judgePops", &judgepopsof)
        .function("depthBefore", &depthbeforeof)
        .function("unclosed", &unclosedof);
    // The result is returned by value, so the script owns the handle and must call delete() on it
    // to free its memory.
    function("convert", &convertbox);
    function("stepRules", &steprules);
    function("runInWorker", &runinworker);
    function("makeExercise", &makeexerciseof);
    function("weakestFirst", &weakestfirstof);
    function("leanedExercise", &leanedexerciseof);
    constant("EXERCISE_LEVELS", EXERCISE_LEVELS);
    function("outOfMemory", &outofmemory);
    constant("LINE_STRIDE", LINE_STRIDE);
    constant("DRAWN_NODES", DRAWN_NODES);
    // A longer stack or output shows CUT_MARK and its last SHOWN_CELL - 1 characters.
    constant("SHOWN_CELL", SHOWN_CELL);
}
