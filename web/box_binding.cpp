// The box's conversion and its views: each record filled from the engine's
// steps and its tutor, as the page asks for it; nothing is judged here.

#include "box_binding.h"

#include <emscripten.h>

#include <algorithm>
#include <new>

#include "engine_core.h"
#include "misconceptions.h"
#include "run.h"
#include "step_table.h"

namespace {

// The output at the last step, of which the output so far at any step is
// the start.
std::string_view wholeoutput(const PageConversion& conversion) {
    const std::size_t count = conversion.steps.steps.size();
    return count == 0 ? std::string_view() : stepoutput(conversion.steps, count - 1);
}

std::string_view shownform(const PageConversion& conversion) {
    return conversion.wholeShown ? std::string_view(conversion.steps.conversion.postfix)
                                 : wholeoutput(conversion).substr(0, conversion.partLength);
}

// The rank walk shown is the first rankcountof(conversion) of these.
const std::vector<RankStep>& shownrank(const PageConversion& conversion) {
    return conversion.wholeShown ? conversion.steps.rank : conversion.outputRank;
}

emscripten::val arrayof(const std::vector<std::size_t>& places) {
    emscripten::val array = emscripten::val::array();
    for (const std::size_t place : places) {
        array.call<void>("push", static_cast<double>(place));
    }
    return array;
}

// Math.pow, as the page's arithmetic is JavaScript's.
// clang-format off
EM_JS(double, jspower, (double base, double exponent), { return Math.pow(base, exponent); });
// clang-format on

}  // namespace

PageConversion convertbox(const std::string& expression) {
    PageConversion conversion;
    try {
        conversion.steps = convertsteps(expression);
        conversion.formed = conversion.steps.conversion.error == ConversionError::None;
        conversion.hint = hintfor(conversion.steps);
    } catch (const std::bad_alloc&) {
        conversion.steps = ConversionSteps();
        conversion.hint = Hint();
        conversion.outOfMemory = true;
    }
    return conversion;
}

std::string outofmemory() {
    return fatalexit(FatalCase::OutOfMemory).format;
}

PageSummary summaryof(const PageConversion& conversion) {
    PageSummary summary;
    if (conversion.outOfMemory) {
        summary.result = outofmemory();
        summary.error = true;
        return summary;
    }
    const ConversionSteps& steps = conversion.steps;
    const Conversion& converted = steps.conversion;
    summary.result = resulttext(converted);
    summary.error = !conversion.formed;
    summary.empty = steps.text.empty();
    summary.end = static_cast<int>(steps.offset + steps.text.size());
    if (!converted.wellFormed) {
        summary.position = static_cast<int>(converted.errorPosition);
    }
    summary.stepCount = steps.steps.size();
    summary.rankCount = steps.rank.size();
    summary.verdict = rankverdict(steps);
    // The letters of all that the steps output, which the output so far
    // shows at each step: the form's, or up to where an error stops it.
    summary.letters = formletters(wholeoutput(conversion));
    summary.hintKind = HINT_NAMES[static_cast<int>(conversion.hint.kind)];
    summary.hint = conversion.hint.words;
    summary.apply = conversion.hint.apply;
    return summary;
}

std::string saidof(const PageConversion& conversion) {
    try {
        return conversion.outOfMemory ? std::string() : resultsentence(conversion.steps, conversion.hint);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

PageStep stepof(const PageConversion& conversion, std::size_t index) {
    const ConversionSteps& steps = conversion.steps;
    PageStep shown;
    shown.symbol = stepsymbol(steps, index);
    shown.position = static_cast<int>(steps.steps[index].position);
    // The stack's top part: one operator more than is shown tells that it
    // goes on.
    const std::string stack = stepstack(steps, index, SHOWN_CELL + 1);
    shown.stack = stack.size() <= SHOWN_CELL ? stack : CUT_MARK + stack.substr(2);
    const std::string_view output = stepoutput(steps, index);
    shown.output = output.size() <= SHOWN_CELL ? std::string(output)
                                               : CUT_MARK + std::string(output.substr(output.size() - SHOWN_CELL + 1));
    shown.action = stepaction(steps, index);
    shown.why = stepreason(steps, index);
    shown.kind = stepkindname(steps, index);
    shown.popped = static_cast<int>(steppopped(steps, index).size());
    shown.written =
        static_cast<int>(steps.steps[index].outputLength - (index > 0 ? steps.steps[index - 1].outputLength : 0));
    return shown;
}

std::string sentenceat(const PageConversion& conversion, std::size_t index, bool asking, bool counted) {
    return stepsentence(conversion.steps, index, asking, counted);
}

std::string startsentenceof(const PageConversion& conversion) {
    return startsentence(conversion.steps);
}

// Shows the output so far after the first `shown` steps in the rank walk,
// the tree and the value, or the whole form where `shown` is negative.
// Where memory runs out, the views show nothing.
void focusform(PageConversion& conversion, int shown) {
    conversion.wholeShown = shown < 0;
    conversion.partLength = 0;
    if (conversion.wholeShown) {
        return;
    }
    try {
        if (!conversion.outputRanked) {
            conversion.outputRank = rankwalkof(wholeoutput(conversion));
            conversion.outputRanked = true;
        }
        if (shown > 0) {
            conversion.partLength = stepoutput(conversion.steps, static_cast<std::size_t>(shown) - 1).size();
        }
    } catch (const std::bad_alloc&) {
        // The walk is made again at the next step, as it was never made.
        conversion.outputRank.clear();
    }
}

PageGuess checkguess(const PageConversion& conversion, const std::string& written) {
    PageGuess judged;
    if (conversion.outOfMemory) {
        judged.verdict = GUESS_WITHOUT_MEMORY;
        return judged;
    }
    GuessVerdict verdict = judgeguess(conversion.steps, written);
    judged.correct = verdict.correct;
    judged.verdict = std::move(verdict.words);
    judged.step = static_cast<int>(verdict.step);
    judged.holds = std::move(verdict.holds);
    // Without a form there is no place to mark.
    judged.at = conversion.formed ? static_cast<int>(verdict.at) : -1;
    const MisconceptionWords& wrong = misconceptionwords(guessmisconception(conversion.steps, written));
    judged.misconception = wrong.name;
    judged.misconceptionWords = wrong.words;
    return judged;
}

PageChoice judgechoiceof(const PageConversion& conversion, std::size_t index, const std::string& chosen) {
    ChoiceVerdict verdict = judgechoice(conversion.steps, index, chosen);
    const MisconceptionWords& wrong = misconceptionwords(choicemisconception(conversion.steps, index, chosen));
    return {verdict.correct, std::move(verdict.words), std::string(wrong.name), std::string(wrong.words)};
}

PagePops judgepopsof(const PageConversion& conversion, std::size_t index, const emscripten::val& marked) {
    std::vector<std::size_t> places;
    const auto count = marked["length"].as<std::size_t>();
    for (std::size_t at = 0; at < count; ++at) {
        places.push_back(marked[at].as<std::size_t>());
    }
    PopsVerdict verdict = judgepops(conversion.steps, index, places);
    return {verdict.correct, std::move(verdict.words)};
}

std::size_t depthbeforeof(const PageConversion& conversion, std::size_t index) {
    return stackbefore(conversion.steps, index).size();
}

// The table that --steps prints under the expression's result line, its
// lines after that line; empty where memory ran out.
std::string steptableof(const PageConversion& conversion) {
    std::string table;
    try {
        if (!conversion.outOfMemory) {
            tabulatesteps(conversion.steps, table);
        }
        return table.empty() ? table : table.substr(1);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// The byte indexes of the "(" still waiting at the end, where one is never
// closed.
emscripten::val unclosedof(const PageConversion& conversion) {
    return arrayof(unclosedplaces(conversion.steps));
}

std::size_t rankcountof(const PageConversion& conversion) {
    const std::size_t walked = shownrank(conversion).size();
    return conversion.wholeShown ? walked : std::min(walked, conversion.partLength);
}

PageRankStep rankstepof(const PageConversion& conversion, std::size_t index) {
    const RankStep& step = shownrank(conversion)[index];
    return {std::string(1, step.character), static_cast<double>(step.rank)};
}

// Evaluates the form shown with the letters' values, a Float64Array of a
// value for each byte.
PageValue evaluatebox(PageConversion& conversion, const emscripten::val& letterValues) {
    constexpr std::size_t BYTE_VALUES = 256;
    std::vector<double> values = emscripten::convertJSArrayToNumberVector<double>(letterValues);
    values.resize(BYTE_VALUES);
    const std::string_view form = shownform(conversion);
    const bool partial = !conversion.wholeShown;
    // The whole form is evaluated each time; the output so far is the start
    // of the whole output, evaluated once for the letters' values.
    if (!partial || !conversion.outputEvaluated || values != conversion.evaluatedValues) {
        conversion.evaluation = evaluateform(partial ? wholeoutput(conversion) : form, values.data(), jspower);
        conversion.outputEvaluated = partial;
        conversion.evaluatedValues = std::move(values);
    }
    const FormPrefix prefix = formprefix(conversion.evaluation, form.size());
    ValueWords words = valuewords(prefix, conversion.evaluation, form, partial, conversion.formed);
    PageValue shown;
    shown.value = prefix.value;
    shown.stepCount = prefix.steps;
    shown.error = std::move(words.error);
    shown.stopCharacter = std::move(words.stop);
    shown.pending = words.pending;
    return shown;
}

PageValueStep valuestepof(const PageConversion& conversion, std::size_t index) {
    const EvaluationStep& step = conversion.evaluation.steps[index];
    PageValueStep shown;
    shown.character = std::string(1, step.character);
    shown.operation = core::kindof(step.character) == core::TokenKind::Operator;
    shown.left = step.left;
    shown.right = step.right;
    shown.value = step.value;
    return shown;
}

// The value stack after evaluation step `index`, bottom to top as every
// stack on the page, its top part alone where it is long.
emscripten::val valuestackof(const PageConversion& conversion, std::size_t index) {
    emscripten::val values = emscripten::val::array();
    const std::vector<double> topFirst = valuestack(conversion.evaluation, index, SHOWN_CELL);
    for (std::size_t below = topFirst.size(); below-- > 0;) {
        values.call<void>("push", topFirst[below]);
    }
    return values;
}

// The tree of the form shown: the count of its trees, whether it placed
// every character, its caption, and its nodes where there are at most
// DRAWN_NODES, each {symbol, left, right, column, depth}, with -1 for no
// node.
emscripten::val treeof(const PageConversion& conversion) {
    const std::string_view form = shownform(conversion);
    emscripten::val shown = emscripten::val::object();
    if (form.size() > DRAWN_NODES) {
        // A form too long to draw is counted from its rank walk, where the
        // tree stops too, without building its tree.
        const TreeCounts counts = treecounts(shownrank(conversion), form.size());
        if (counts.nodes > DRAWN_NODES) {
            shown.set("roots", static_cast<double>(counts.roots));
            shown.set("drawn", false);
            shown.set("complete", counts.nodes == form.size());
            shown.set("caption",
                      treecaption(counts.roots, counts.nodes, form, !conversion.wholeShown, conversion.formed));
            shown.set("nodes", emscripten::val::array());
            return shown;
        }
    }
    const FormTree tree = formtree(form);
    const bool drawn = tree.nodes.size() <= DRAWN_NODES;
    shown.set("roots", static_cast<double>(tree.roots.size()));
    shown.set("drawn", drawn);
    shown.set("complete", tree.nodes.size() == form.size());
    shown.set("caption", treecaption(tree, form, !conversion.wholeShown, conversion.formed));
    emscripten::val nodes = emscripten::val::array();
    if (drawn) {
        const auto indexof = [](std::size_t node) { return node == NO_NODE ? -1.0 : static_cast<double>(node); };
        for (const TreeNode& node : tree.nodes) {
            emscripten::val each = emscripten::val::object();
            each.set("symbol", std::string(1, node.symbol));
            each.set("left", indexof(node.left));
            each.set("right", indexof(node.right));
            each.set("column", static_cast<double>(node.column));
            each.set("depth", static_cast<double>(node.depth));
            nodes.call<void>("push", each);
        }
    }
    shown.set("nodes", nodes);
    return shown;
}

emscripten::val steprules() {
    emscripten::val rules = emscripten::val::array();
    for (std::size_t number = 0; number < std::size(STEP_RULES); ++number) {
        const StepRuleWords& words = STEP_RULES[number];
        const auto kind = static_cast<StepRule>(number);
        emscripten::val rule = emscripten::val::object();
        rule.set("name", std::string(words.name));
        rule.set("title", std::string(words.title));
        rule.set("rule", std::string(words.rule));
        rule.set("choice", std::string(words.choice));
        // Whether a step of the rule sends operators out, which the whole
        // step asks the student to mark.
        rule.set("pops", kind == StepRule::PopPush || kind == StepRule::Close || kind == StepRule::End);
        rules.call<void>("push", rule);
    }
    return rules;
}
