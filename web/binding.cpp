// The engine bound to the page through embind: the records and functions of
// the box's session (box_binding.h), of the exercises and the standing
// (exercise_binding.h), of a teacher's class (class_binding.h) and of the run in the worker (run_binding.h),
// registered by name. Nothing here but the names.

#include <emscripten/bind.h>

#include "box_binding.h"
#include "class_binding.h"
#include "exercise_binding.h"
#include "exercises.h"
#include "form_binding.h"
#include "run_binding.h"
#include "tutor.h"

namespace postfix {

// Registers with embind, under string names, what page script can reach in the engine: records,
// one class, free functions and constants. The registration runs while the module starts up.
// Script gets a box from openBox or restoreBox, acts on it through the class's methods, and reads
// it back through value objects, which embind copies field by field into plain JavaScript objects.
// A view read before an action therefore keeps its old values and has to be asked for again. The
// quoted names are the contract with the script: a C++ member can be renamed freely, but a changed
// quoted name breaks its callers.
EMSCRIPTEN_BINDINGS(postfix_page) {
    using namespace emscripten;
    // The two ends count different units: end is a byte index and endPlace counts code points. For
    // the expression é+b, with é as one code point, they are 4 and 3. Neither need match an index
    // into a JavaScript string, which counts UTF-16 units.
    value_object<PageSummary>("PageSummary")
        .field("empty", &PageSummary::empty)
        .field("end", &PageSummary::end)
        .field("endPlace", &PageSummary::endPlace)
        .field("letters", &PageSummary::letters);
    // Serves both as a table row and, nested in PageStepView, as the step shown. A member added to
    // the struct but not listed here still builds, yet does not reach the page by either way.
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
    // The step field is a registered record itself, so script reads it as a nested object. It is
    // there even when shown is false, filled with defaults, so script has to test shown before it
    // uses step.
    value_object<PageStepView>("PageStepView")
        .field("position", &PageStepView::position)
        .field("compared", &PageStepView::compared)
        .field("comparison", &PageStepView::comparison)
        .field("count", &PageStepView::count)
        .field("asking", &PageStepView::asking)
        .field("marking", &PageStepView::marking)
        .field("rows", &PageStepView::rows)
        .field("current", &PageStepView::current)
        .field("canBack", &PageStepView::canBack)
        .field("canForward", &PageStepView::canForward)
        .field("canPlay", &PageStepView::canPlay)
        .field("canWhole", &PageStepView::canWhole)
        .field("sentence", &PageStepView::sentence)
        .field("rule", &PageStepView::rule)
        .field("stack", &PageStepView::stack)
        .field("output", &PageStepView::output)
        .field("atHand", &PageStepView::atHand)
        .field("shown", &PageStepView::shown)
        .field("step", &PageStepView::step)
        .field("resultShown", &PageStepView::resultShown)
        .field("formWhole", &PageStepView::formWhole)
        .field("formLength", &PageStepView::formLength)
        .field("tryFirst", &PageStepView::tryFirst)
        .field("practising", &PageStepView::practising)
        .field("asked", &PageStepView::asked)
        .field("whole", &PageStepView::whole);
    // A string that the C++ side leaves unset arrives as an empty JavaScript string, not as null
    // or undefined, so script tests hintKind, hint and apply by their content.
    value_object<PageResult>("PageResult")
        .field("shown", &PageResult::shown)
        .field("empty", &PageResult::empty)
        .field("error", &PageResult::error)
        .field("label", &PageResult::label)
        .field("text", &PageResult::text)
        .field("note", &PageResult::note)
        .field("place", &PageResult::place)
        .field("hintKind", &PageResult::hintKind)
        .field("hint", &PageResult::hint)
        .field("apply", &PageResult::apply)
        .field("said", &PageResult::said)
        .field("verdict", &PageResult::verdict);
    value_object<PagePractice>("PagePractice")
        .field("on", &PagePractice::on)
        .field("step", &PagePractice::step)
        .field("marking", &PagePractice::marking)
        .field("depth", &PagePractice::depth)
        .field("tier", &PagePractice::tier)
        .field("words", &PagePractice::words)
        .field("misconception", &PagePractice::misconception)
        .field("misconceptionWords", &PagePractice::misconceptionWords)
        .field("guide", &PagePractice::guide)
        .field("score", &PagePractice::score);
    value_object<PageCounted>("PageCounted")
        .field("counted", &PageCounted::counted)
        .field("kind", &PageCounted::kind)
        .field("right", &PageCounted::right);
    value_object<PageGuess>("PageGuess")
        .field("correct", &PageGuess::correct)
        .field("verdict", &PageGuess::verdict)
        .field("step", &PageGuess::step)
        .field("at", &PageGuess::at)
        .field("misconception", &PageGuess::misconception)
        .field("misconceptionWords", &PageGuess::misconceptionWords);
    // Here counted is a whole PageCounted object, so the flag is reached as reply.counted.counted.
    // The object by itself is truthy in JavaScript even where nothing was counted.
    value_object<PageFault>("PageFault")
        .field("correct", &PageFault::correct)
        .field("words", &PageFault::words)
        .field("counted", &PageFault::counted);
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
    value_object<PageRankStep>("PageRankStep")
        .field("character", &PageRankStep::character)
        .field("rank", &PageRankStep::rank);
    value_object<PageRun>("PageRun")
        .field("exitCode", &PageRun::exitCode)
        .field("errors", &PageRun::errors)
        .field("meaning", &PageRun::meaning)
        .field("said", &PageRun::said);
    // No constructor is registered here, so script gets its boxes from functions such as openBox.
    // What it holds is a handle to a C++ object, not a copy, and it has to call delete() on the
    // handle when done, or the session's memory stays taken. The methods are free functions whose
    // first parameter is the box: moveTo(3) on a handle runs movebox(box, 3). No field is
    // registered, so script learns of a spent memory through the results, not from the outOfMemory
    // flag.
    class_<PageBox>("PageBox")
        .function("summary", &summaryof)
        .function("stepView", &stepviewof)
        .function("result", &resultof)
        .function("practice", &practiceof)
        .function("endSummary", &endsummaryof)
        .function("choices", &choicesof)
        .function("unclosed", &unclosedof)
        .function("row", &rowof)
        .function("restored", &restoredof)
        .function("moveTo", &movebox)
        .function("choose", &chooseof)
        .function("markLeaving", &leavingof)
        .function("guess", &guessof)
        .function("nameFault", &faultat)
        .function("setTryFirst", &settryfirstof)
        .function("setPractising", &setpractisingof)
        .function("setAsked", &setaskedof)
        .function("setWhole", &setwholeof)
        .function("answerBefore", &answerbeforeof)
        .function("copySteps", &copystepsof)
        .function("record", &recordof)
        .function("lastGuess", &lastguessof)
        .function("resultLine", &resultlineof)
        .function("rankCount", &rankcountof)
        .function("rankStep", &rankstepof)
        .function("evaluate", &evaluatebox)
        .function("valueStep", &valuestepof)
        .function("valueStack", &valuestackof)
        .function("tree", &treeof);
    // Embind checks the number of arguments, so script has to pass all five: the expression, the
    // three switches and the asked part's name.
    function("openBox", &openbox);
    function("restoreBox", &restorebox);
    // Needs no box: the line is made from the kept texts alone, and no handle is left to delete.
    function("keptResultLine", &keptresultline);
    function("stepRules", &steprules);
    function("faultKinds", &faultkinds);
    function("runInWorker", &runinworker);
    function("makeExercise", &makeexercise);
    function("exerciseOf", &exerciseof);
    function("newExercise", &newexerciseof);
    function("nextSeed", &nextseed);
    function("standingKinds", &standingkinds);
    function("readStanding", &readstanding);
    function("tallied", &tallied);
    function("weakestFirst", &weakestfirstof);
    // Constants are read as properties of the module, without a call, which lets the page and the
    // engine share one value for each limit.
    constant("EXERCISE_LEVELS", EXERCISE_LEVELS);
    function("outOfMemory", &outofmemory);
    function("resultsHeading", &resultsheadingof);
    function("readClass", &classof);
    function("answerKey", &answerkeyof);
    constant("LINE_STRIDE", LINE_STRIDE);
    constant("DRAWN_NODES", DRAWN_NODES);
    constant("SHOWN_CELL", SHOWN_CELL);
    // Wrapped because embind turns a std::string into a JavaScript string, while a bare char array
    // would count as a raw pointer.
    constant("CUT_MARK", std::string(CUT_MARK));
}

}  // namespace postfix
