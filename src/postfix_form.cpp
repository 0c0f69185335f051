// The postfix form read back: the tree and the value, each on a stack kept
// as a chain of indexes, so that no step copies the stack before it.

#include "postfix_form.h"

#include <utility>

#include "engine_core.h"

namespace postfix {

namespace {

bool operandof(char character) {
    return core::priorityof(character) == core::PRIORITY_OPERAND;
}

// Gives every node of the tree under `root` its column, in order, and its
// depth. A deep tree is walked without recursion.
void placenodes(std::vector<TreeNode>& nodes, std::size_t root, std::size_t& column) {
    // A node with operands is visited twice: first to send its left side ahead, then, with the
    // flag set, to take its own column and send its right side.
    std::vector<std::pair<std::size_t, bool>> pending = {{root, false}};  // node, its left side done
    nodes[root].depth = 0;
    while (!pending.empty()) {
        auto [node, leftDone] = pending.back();
        pending.pop_back();
        TreeNode& placed = nodes[node];
        // Testing the left link is enough to tell a leaf, as formtree sets both links or neither.
        if (placed.left == NO_NODE) {
            placed.column = column++;
        } else if (!leftDone) {
            // The node goes back beneath its left child, so the whole left side takes its columns
            // first: for "ab+", a gets 0, + gets 1 and b gets 2.
            pending.emplace_back(node, true);
            nodes[placed.left].depth = placed.depth + 1;
            pending.emplace_back(placed.left, false);
        } else {
            placed.column = column++;
            nodes[placed.right].depth = placed.depth + 1;
            pending.emplace_back(placed.right, false);
        }
    }
}

}  // namespace

// The roots double as the stack of subtrees still waiting for an operator. For "abc*+" the * takes
// nodes 1 and 2, the + takes nodes 0 and 3, and node 4 is left as the one root; "ab" leaves two
// roots.
FormTree formtree(std::string_view postfix) {
    FormTree tree;
    std::vector<std::size_t>& waiting = tree.roots;
    for (const char character : postfix) {
        TreeNode node;
        node.symbol = character;
        if (!operandof(character)) {
            // An operator short of operands ends the reading before anything is popped, so the
            // trees built so far stay as roots.
            if (waiting.size() < 2) {
                break;
            }
            // The top of the stack was written last, so it is the right operand: "ab-" means a-b.
            node.right = waiting.back();
            waiting.pop_back();
            node.left = waiting.back();
            waiting.pop_back();
        }
        tree.nodes.push_back(node);
        waiting.push_back(tree.nodes.size() - 1);
    }
    // One counter runs through all the roots, so separate trees stand side by side without sharing
    // a column.
    std::size_t column = 0;
    for (const std::size_t root : tree.roots) {
        placenodes(tree.nodes, root, column);
    }
    return tree;
}

// Each character that succeeds adds exactly one step, so a step's index is its character's index,
// which formprefix relies on. The `below` links form the stack: in "ab+c*", b rests on step 0, the
// + on nothing, c on step 2 and the * on nothing again.
FormValue evaluateform(std::string_view postfix, const double* letterValues, double (*power)(double, double)) {
    FormValue evaluation;
    std::size_t top = NO_NODE;  // the step whose value is on top of the stack
    if (postfix.empty()) {
        evaluation.error = EvaluationError::NoForm;
        return evaluation;
    }
    for (std::size_t index = 0; index < postfix.size(); ++index) {
        const char character = postfix[index];
        EvaluationStep step;
        step.character = character;
        const auto code = static_cast<unsigned char>(character);
        if (character >= '0' && character <= '9') {
            step.value = character - '0';
        } else if (core::alphanumeric(code)) {
            step.value = letterValues[code];
        } else if (core::kindof(character) != core::TokenKind::Operator) {
            evaluation.error = EvaluationError::NoForm;
        } else if (top == NO_NODE || evaluation.steps[top].below == NO_NODE) {
            evaluation.error = EvaluationError::NotWellFormed;
        } else {
            // These references point into the vector, so they must not be used after the push_back
            // below, which may move its elements.
            const EvaluationStep& right = evaluation.steps[top];
            const EvaluationStep& left = evaluation.steps[right.below];
            step.left = left.value;
            step.right = right.value;
            switch (character) {
                case '+':
                    step.value = step.left + step.right;
                    break;
                case '-':
                    step.value = step.left - step.right;
                    break;
                case '*':
                    step.value = step.left * step.right;
                    break;
                case '/':
                    if (step.right == 0) {
                        evaluation.error = EvaluationError::DivisionByZero;
                    }
                    step.value = step.left / step.right;
                    break;
                default:
                    step.value = power(step.left, step.right);
                    break;
            }
            // Pops both operands: the result will rest on whatever lay under the left one.
            top = left.below;
        }
        // The failing step is not appended, so the steps kept are those before `errorIndex`, and a
        // quotient by zero never reaches the caller.
        if (evaluation.error != EvaluationError::None) {
            evaluation.errorIndex = index;
            return evaluation;
        }
        step.below = top;
        evaluation.steps.push_back(step);
        top = evaluation.steps.size() - 1;
    }
    // More than one value is left over. The error lies one past the last character: "ab" gives
    // index 2.
    if (evaluation.steps[top].below != NO_NODE) {
        evaluation.error = EvaluationError::NotWellFormed;
        evaluation.errorIndex = postfix.size();
        return evaluation;
    }
    evaluation.value = evaluation.steps[top].value;
    return evaluation;
}

// A prefix meets the whole's error where it lies inside it; else it ends
// as evaluateform ends a form, on its last value or with more than one.
FormPrefix formprefix(const FormValue& whole, std::size_t length) {
    FormPrefix prefix;
    if (length == 0) {
        prefix.error = EvaluationError::NoForm;
        return prefix;
    }
    // An error found only at the end of the whole form has an index equal to the form's length, so
    // it is not met here; the `below` test further down decides for such a prefix.
    if (whole.error != EvaluationError::None && whole.errorIndex < length) {
        prefix.steps = whole.steps.size();
        prefix.error = whole.error;
        prefix.errorIndex = whole.errorIndex;
        return prefix;
    }
    // With no error inside the prefix, its steps are the first `length` of the whole's. This needs
    // `length` to be no greater than the number of characters evaluated.
    prefix.steps = length;
    const EvaluationStep& top = whole.steps[length - 1];
    if (top.below != NO_NODE) {
        prefix.error = EvaluationError::NotWellFormed;
        prefix.errorIndex = length;
        return prefix;
    }
    prefix.value = top.value;
    return prefix;
}

// Follows the `below` links from step `index`, giving the stack as it stood after that step, top
// first and at most `most` values. For "ab+c" at index 3 that is c, then a+b; NO_NODE as the index
// gives an empty list.
std::vector<double> valuestack(const FormValue& evaluation, std::size_t index, std::size_t most) {
    std::vector<double> values;
    for (std::size_t step = index; step != NO_NODE && values.size() < most; step = evaluation.steps[step].below) {
        values.push_back(evaluation.steps[step].value);
    }
    return values;
}

}  // namespace postfix
