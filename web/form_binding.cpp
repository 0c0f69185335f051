// The form's views of the box: the rank walk, the value and the tree of
// what the session lets them show, the whole form or the output so far.

#include "form_binding.h"

#include <emscripten.h>

#include <algorithm>
#include <new>

#include "engine_core.h"

namespace postfix {

namespace {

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

// Math.pow, as the page's arithmetic is JavaScript's.
// clang-format off
EM_JS(double, jspower, (double base, double exponent), { return Math.pow(base, exponent); });
// clang-format on

}  // namespace

std::size_t rankcountof(PageBox& box) {
    const StepView view = boxview(box);
    const std::size_t walked = shownrank(box, view).size();
    return view.formWhole ? walked : std::min(walked, view.formLength);
}

PageRankStep rankstepof(PageBox& box, std::size_t index) {
    const RankStep& step = shownrank(box, boxview(box))[index];
    return {std::string(1, step.character), static_cast<double>(step.rank)};
}

PageValue evaluatebox(PageBox& box, const emscripten::val& letterValues) {
    constexpr std::size_t BYTE_VALUES = 256;
    std::vector<double> values = emscripten::convertJSArrayToNumberVector<double>(letterValues);
    values.resize(BYTE_VALUES);
    const StepView view = boxview(box);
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
    const StepView view = boxview(box);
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

}  // namespace postfix
