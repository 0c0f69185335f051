// The box's session and its views: each record filled from the session and
// the form's reading, as the page asks for it; nothing is decided here.

#include "box_binding.h"

#include <emscripten.h>

#include <algorithm>
#include <new>

#include "engine_core.h"
#include "misconceptions.h"
#include "run.h"

namespace {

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

// The output at the last step, of which the output so far at any step is
// the start.
std::string_view wholeoutput(const PageBox& box) {
    const std::size_t count = box.session.steps.steps.size();
    return count == 0 ? std::string_view() : stepoutput(box.session.steps, count - 1);
}

// What the form's views read: the whole form, or the output so far.
std::string_view shownform(const PageBox& box, const StepView& view) {
    return view.formWhole ? std::string_view(box.session.steps.conversion.postfix)
                          : wholeoutput(box).substr(0, view.formLength);
}

// The rank walk shown is the first rankcountof(box) of these; that of the
// whole output is made once it is first read.
const std::vector<RankStep>& shownrank(PageBox& box, const StepView& view) {
    if (view.formWhole) {
        return box.session.steps.rank;
    }
    if (!box.outputRanked) {
        try {
            box.outputRank = rankwalkof(wholeoutput(box));
            box.outputRanked = true;
        } catch (const std::bad_alloc&) {
            // The walk is made again when it is next read, as it was never made.
            box.outputRank.clear();
        }
    }
    return box.outputRank;
}

StepView viewof(const PageBox& box) {
    return box.outOfMemory ? StepView() : stepview(box.session);
}

PageCounted countedof(const Counted& counted) {
    return {counted.counted, std::string(counted.kind), counted.right};
}

AskedPart askednamed(const std::string& name) {
    return name == ASKED_NAMES[static_cast<int>(AskedPart::WholeStep)] ? AskedPart::WholeStep : AskedPart::Kind;
}

PageStep pagestep(const ConversionSteps& steps, std::size_t index) {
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

// Math.pow, as the page's arithmetic is JavaScript's.
// clang-format off
EM_JS(double, jspower, (double base, double exponent), { return Math.pow(base, exponent); });
// clang-format on

}  // namespace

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

std::string outofmemory() {
    return fatalexit(FatalCase::OutOfMemory).format;
}

PageSummary summaryof(const PageBox& box) {
    PageSummary summary;
    if (box.outOfMemory) {
        return summary;
    }
    const ConversionSteps& steps = box.session.steps;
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
            shown.current = view.current == NO_STEP ? -1 : static_cast<int>(view.current);
            shown.canBack = view.canBack;
            shown.canForward = view.canForward;
            shown.canPlay = view.canPlay;
            shown.canWhole = view.canWhole;
            shown.sentence = view.sentence;
            shown.rule = view.rule;
            if (view.figure != NO_STEP) {
                const PageStep figure = pagestep(steps, view.figure);
                shown.stack = figure.stack;
                shown.output = figure.output;
            }
            if (!steps.steps.empty()) {
                shown.atHand = static_cast<int>(steps.steps[view.atHand].position);
            }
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
    PageResult shown;
    shown.shown = true;
    shown.error = true;
    shown.label = "Error:";
    shown.text = outofmemory();
    return shown;
}

}  // namespace

PageResult resultof(const PageBox& box) {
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
            const MisconceptionWords& wrong = misconceptionwords(view.rule);
            shown.misconception = wrong.name;
            shown.misconceptionWords = wrong.words;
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
            if (index >= viewof(box).rows) {
                return {};
            }
            return pagestep(box.session.steps, index);
        },
        [] { return PageStep(); });
}

bool restoredof(const PageBox& box) {
    return box.restored;
}

int movebox(PageBox& box, int position) {
    if (box.outOfMemory) {
        return 0;
    }
    return static_cast<int>(moveto(box.session, static_cast<std::size_t>(std::max(position, 0))));
}

PageCounted chooseof(PageBox& box, const std::string& rule) {
    return box.outOfMemory ? PageCounted() : countedof(choose(box.session, rule));
}

PageCounted leavingof(PageBox& box, const emscripten::val& places) {
    if (box.outOfMemory) {
        return {};
    }
    std::vector<std::size_t> marked;
    const auto count = places["length"].as<std::size_t>();
    for (std::size_t at = 0; at < count; ++at) {
        marked.push_back(places[at].as<std::size_t>());
    }
    return countedof(markleaving(box.session, marked));
}

PageGuess guessof(PageBox& box, const std::string& written) {
    return guarded(
        [&]() -> PageGuess {
            PageGuess judged;
            if (box.outOfMemory) {
                judged.verdict = GUESS_WITHOUT_MEMORY;
                return judged;
            }
            GuessReply reply = guessform(box.session, written);
            judged.correct = reply.right;
            judged.verdict = std::move(reply.words);
            judged.step = static_cast<int>(reply.step);
            judged.at = reply.at == NO_PLACE ? -1 : static_cast<int>(reply.at);
            const MisconceptionWords& wrong = misconceptionwords(reply.rule);
            judged.misconception = wrong.name;
            judged.misconceptionWords = wrong.words;
            return judged;
        },
        [] { return PageGuess{false, GUESS_WITHOUT_MEMORY, 0, -1, {}, {}}; });
}

PageFault faultat(PageBox& box, std::size_t at, const std::string& kind) {
    return guarded(
        [&]() -> PageFault {
            if (box.outOfMemory) {
                return {};
            }
            FaultReply reply = namefault(box.session, at, faultnamed(kind));
            return {reply.right, std::move(reply.words), countedof(reply.counted)};
        },
        [] { return PageFault(); });
}

void settryfirstof(PageBox& box, bool on) {
    if (!box.outOfMemory) {
        settryfirst(box.session, on);
    }
}

void setpractisingof(PageBox& box, bool on) {
    if (!box.outOfMemory) {
        setpractising(box.session, on);
    }
}

void setaskedof(PageBox& box, const std::string& asked) {
    if (!box.outOfMemory) {
        setasked(box.session, askednamed(asked));
    }
}

void setwholeof(PageBox& box, bool on) {
    if (!box.outOfMemory) {
        setwhole(box.session, on);
    }
}

void answerbeforeof(PageBox& box, int position) {
    if (!box.outOfMemory) {
        answerbefore(box.session, static_cast<std::size_t>(std::max(position, 0)));
    }
}

std::string copystepsof(const PageBox& box) {
    try {
        return box.outOfMemory ? std::string() : copysteps(box.session);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::string recordof(const PageBox& box) {
    return box.outOfMemory ? std::string() : sessionrecord(box.session);
}

std::string lastguessof(const PageBox& box) {
    return box.outOfMemory || box.session.guesses.empty() ? std::string() : box.session.guesses.back().written;
}

std::string resultlineof(const PageBox& box, std::size_t number, const std::string& expression) {
    return box.outOfMemory ? std::string() : resultline(number, expression, box.session);
}

std::string keptresultline(std::size_t number, const std::string& expression, const std::string& record) {
    try {
        TutorSession session;
        if (record.empty()) {
            session = opensession(expression, true, false, AskedPart::Kind, false);
        } else {
            restoresession(session, expression, record);
        }
        return resultline(number, expression, session);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::size_t rankcountof(PageBox& box) {
    const StepView view = viewof(box);
    const std::size_t walked = shownrank(box, view).size();
    return view.formWhole ? walked : std::min(walked, view.formLength);
}

PageRankStep rankstepof(PageBox& box, std::size_t index) {
    const RankStep& step = shownrank(box, viewof(box))[index];
    return {std::string(1, step.character), static_cast<double>(step.rank)};
}

PageValue evaluatebox(PageBox& box, const emscripten::val& letterValues) {
    constexpr std::size_t BYTE_VALUES = 256;
    std::vector<double> values = emscripten::convertJSArrayToNumberVector<double>(letterValues);
    values.resize(BYTE_VALUES);
    const StepView view = viewof(box);
    const std::string_view form = shownform(box, view);
    const bool partial = !view.formWhole;
    const bool formed = !box.outOfMemory && box.session.steps.conversion.error == ConversionError::None;
    // The whole form is evaluated each time; the output so far is the start
    // of the whole output, evaluated once for the letters' values.
    if (!partial || !box.outputEvaluated || values != box.evaluatedValues) {
        box.evaluation = evaluateform(partial ? wholeoutput(box) : form, values.data(), jspower);
        box.outputEvaluated = partial;
        box.evaluatedValues = std::move(values);
    }
    const FormPrefix prefix = formprefix(box.evaluation, form.size());
    ValueWords words = valuewords(prefix, box.evaluation, form, partial, formed);
    PageValue shown;
    shown.value = prefix.value;
    shown.stepCount = prefix.steps;
    shown.error = std::move(words.error);
    shown.stopCharacter = std::move(words.stop);
    shown.pending = words.pending;
    return shown;
}

PageValueStep valuestepof(const PageBox& box, std::size_t index) {
    const EvaluationStep& step = box.evaluation.steps[index];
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
emscripten::val valuestackof(const PageBox& box, std::size_t index) {
    emscripten::val values = emscripten::val::array();
    const std::vector<double> topFirst = valuestack(box.evaluation, index, SHOWN_CELL);
    for (std::size_t below = topFirst.size(); below-- > 0;) {
        values.call<void>("push", topFirst[below]);
    }
    return values;
}

// The tree of what the form's views show: the count of its trees, its
// caption, and its nodes where there are at most DRAWN_NODES, each {symbol,
// left, right, column, depth}, with -1 for no node.
emscripten::val treeof(PageBox& box) {
    const StepView view = viewof(box);
    const std::string_view form = shownform(box, view);
    const bool formed = !box.outOfMemory && box.session.steps.conversion.error == ConversionError::None;
    emscripten::val shown = emscripten::val::object();
    if (form.size() > DRAWN_NODES) {
        // A form too long to draw is counted from its rank walk, where the
        // tree stops too, without building its tree.
        const TreeCounts counts = treecounts(shownrank(box, view), form.size());
        if (counts.nodes > DRAWN_NODES) {
            shown.set("roots", static_cast<double>(counts.roots));
            shown.set("caption", treecaption(counts.roots, counts.nodes, form, !view.formWhole, formed));
            shown.set("nodes", emscripten::val::array());
            return shown;
        }
    }
    const FormTree tree = formtree(form);
    shown.set("roots", static_cast<double>(tree.roots.size()));
    shown.set("caption", treecaption(tree, form, !view.formWhole, formed));
    emscripten::val nodes = emscripten::val::array();
    if (tree.nodes.size() <= DRAWN_NODES) {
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
    for (std::size_t kind = 1; kind < std::size(FAULT_KINDS); ++kind) {
        emscripten::val each = emscripten::val::object();
        each.set("name", std::string(FAULT_KINDS[kind].name));
        each.set("words", std::string(FAULT_KINDS[kind].words));
        kinds.call<void>("push", each);
    }
    return kinds;
}
