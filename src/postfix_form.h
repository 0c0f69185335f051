#ifndef POSTFIX_POSTFIX_FORM_H
#define POSTFIX_POSTFIX_FORM_H

// The postfix form read back, as its rank walk reads it: the expression
// tree that it stands for, and its value on a stack of values. Both stop
// where the rank walk stops: at an operator that finds fewer than two
// operands waiting.

#include "standard_check.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace postfix {

// The index of no node, or of no value: below the bottom.
inline constexpr std::size_t NO_NODE = static_cast<std::size_t>(-1);

struct TreeNode {
    char symbol = '\0';
    std::size_t left = NO_NODE;  // an operator's two operands; none for an operand
    std::size_t right = NO_NODE;
    std::size_t column = 0;  // its place from the left, read in order across all trees
    std::size_t depth = 0;   // its distance from its tree's root
};

struct FormTree {
    std::vector<TreeNode> nodes;     // one for each character that the tree places,
                                     // in the order of the form (postorder)
    std::vector<std::size_t> roots;  // the trees left, from the left
};

// The tree of `postfix`, which reads as findrank reads it: a character of
// token priority 0 is an operand, any other an operator of two operands.
FormTree formtree(std::string_view postfix);

enum class EvaluationError {
    None,
    NoForm,          // there is no form: an empty one, or a conversion that failed
    NotWellFormed,   // an operator finds fewer than two values, or more than one is left
    DivisionByZero,  // a "/" whose right operand is 0
};

// The name of `error` as it is spelled here: "DivisionByZero".
constexpr std::string_view to_string(EvaluationError error) {
    constexpr std::string_view NAMES[] = {"None", "NoForm", "NotWellFormed", "DivisionByZero"};
    return NAMES[static_cast<int>(error)];
}

struct EvaluationStep {
    char character = '\0';
    double left = 0;  // for an operator, its operands
    double right = 0;
    double value = 0;             // the value that the step pushed
    std::size_t below = NO_NODE;  // the step whose value lies under this one's
};

struct FormValue {
    std::vector<EvaluationStep> steps;  // one for each character evaluated
    double value = 0;                   // the value, where there is no error
    EvaluationError error = EvaluationError::None;
    std::size_t errorIndex = 0;  // where it stops: the character of the
                                 // error, or the form's length
};

// The value of `postfix` in IEEE double arithmetic: a digit is its own
// value, a letter the value in `letterValues` at its byte, "^" is `power`;
// any character but a letter, digit or one of the five operators is no
// form.
FormValue evaluateform(std::string_view postfix, const double* letterValues, double (*power)(double, double));

// What evaluateform gives of the first `length` characters of the form
// that `whole` is the evaluation of, read from it at once: the count of its
// steps, which are the whole's first ones, and its value, error and place.
struct FormPrefix {
    std::size_t steps = 0;
    double value = 0;
    EvaluationError error = EvaluationError::None;
    std::size_t errorIndex = 0;
};
FormPrefix formprefix(const FormValue& whole, std::size_t length);

// The value stack after step `index`, at most `most` values from the top,
// top first.
std::vector<double> valuestack(const FormValue& evaluation, std::size_t index, std::size_t most);

}  // namespace postfix

#endif
