// The postfix form read back: the tree's nodes in the form's order with
// their places and the trees left, where the rank walk stops; the value
// in IEEE double arithmetic, each error at its place, and the value stack
// after each step.

#include "postfix_form.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "expression.h"

namespace postfix {

namespace {

// A letter's place in the table of the letters' values.
constexpr unsigned char at(char letter) {
    return static_cast<unsigned char>(letter);
}

// A node as a line of the expectations: symbol, left, right, column, depth.
struct Node {
    char symbol;
    std::size_t left;
    std::size_t right;
    std::size_t column;
    std::size_t depth;
};

struct TreeCase {
    std::string form;
    std::vector<Node> nodes;
    std::vector<std::size_t> roots;
};

const std::size_t NO = NO_NODE;

const TreeCase TREE_CASES[] = {
    {"a", {{'a', NO, NO, 0, 0}}, {0}},
    // a+b*c: + over a and *, * over b and c.
    {"abc*+",
     {{'a', NO, NO, 0, 1}, {'b', NO, NO, 2, 2}, {'c', NO, NO, 4, 2}, {'*', 1, 2, 3, 1}, {'+', 0, 3, 1, 0}},
     {4}},
    {"ab-c-",
     {{'a', NO, NO, 0, 2}, {'b', NO, NO, 2, 2}, {'-', 0, 1, 1, 1}, {'c', NO, NO, 4, 1}, {'-', 2, 3, 3, 0}},
     {4}},
    // Two trees left: the rank ends at 2.
    {"ab+c", {{'a', NO, NO, 0, 1}, {'b', NO, NO, 2, 1}, {'+', 0, 1, 1, 0}, {'c', NO, NO, 3, 0}}, {2, 3}},
    // The walk stops at the operator that finds too few: it is not placed.
    {"ab*+", {{'a', NO, NO, 0, 1}, {'b', NO, NO, 2, 1}, {'*', 0, 1, 1, 0}}, {2}},
    {"+ab", {}, {}},
    {"", {}, {}},
};

TEST(FormTreeTest, PlacesEachCharacterAsTheRankWalkReadsIt) {
    for (const TreeCase& expected : TREE_CASES) {
        const FormTree tree = formtree(expected.form);
        ASSERT_EQ(expected.nodes.size(), tree.nodes.size()) << expected.form;
        for (std::size_t index = 0; index < expected.nodes.size(); ++index) {
            const Node& node = expected.nodes[index];
            const TreeNode& got = tree.nodes[index];
            EXPECT_EQ(node.symbol, got.symbol) << expected.form << " node " << index;
            EXPECT_EQ(node.left, got.left) << expected.form << " node " << index;
            EXPECT_EQ(node.right, got.right) << expected.form << " node " << index;
            EXPECT_EQ(node.column, got.column) << expected.form << " node " << index;
            EXPECT_EQ(node.depth, got.depth) << expected.form << " node " << index;
        }
        EXPECT_EQ(expected.roots, tree.roots) << expected.form;
        // One whole tree exactly where the rank test passes.
        EXPECT_EQ(findrank(expected.form.c_str()), tree.roots.size() == 1 && tree.nodes.size() == expected.form.size())
            << expected.form;
    }
}

// A chain as deep as a long expression's is placed without recursion.
TEST(FormTreeTest, DeepTreesArePlaced) {
    std::string form = "a";
    for (int operand = 0; operand < 100000; ++operand) {
        form += "a+";
    }
    const FormTree tree = formtree(form);
    ASSERT_EQ(form.size(), tree.nodes.size());
    EXPECT_EQ(100000U, tree.nodes[0].depth);
    EXPECT_EQ(0U, tree.nodes.back().depth);
    EXPECT_EQ(form.size() - 2, tree.nodes.back().column);
}

double raised(double base, double exponent) {
    return std::pow(base, exponent);
}

struct ValueCase {
    std::string form;
    double value;
    EvaluationError error;
    std::size_t errorIndex;
};

TEST(EvaluateFormTest, ComputesTheValueOrStopsAtTheError) {
    double letters[256] = {};
    letters[at('a')] = 2;
    letters[at('b')] = 3;
    letters[at('c')] = 4;
    letters[at('A')] = -1;
    const ValueCase cases[] = {
        {"ab+", 5, EvaluationError::None, 0},
        {"abc*+", 14, EvaluationError::None, 0},
        {"ab-c-", -5, EvaluationError::None, 0},
        {"ab/", 2.0 / 3.0, EvaluationError::None, 0},
        {"abc^^", std::pow(2.0, 81.0), EvaluationError::None, 0},
        {"Aa*", -2, EvaluationError::None, 0},
        {"12+3*", 9, EvaluationError::None, 0},
        {"a0/", 0, EvaluationError::DivisionByZero, 2},
        {"00/", 0, EvaluationError::DivisionByZero, 2},
        {"ab+*", 0, EvaluationError::NotWellFormed, 3},
        {"ab", 0, EvaluationError::NotWellFormed, 2},
        {"+", 0, EvaluationError::NotWellFormed, 0},
        {"", 0, EvaluationError::NoForm, 0},
        {"a(", 0, EvaluationError::NoForm, 1},
    };
    for (const ValueCase& expected : cases) {
        const FormValue evaluation = evaluateform(expected.form, letters, raised);
        EXPECT_EQ(expected.error, evaluation.error) << expected.form;
        EXPECT_EQ(expected.errorIndex, evaluation.errorIndex) << expected.form;
        if (expected.error == EvaluationError::None) {
            EXPECT_DOUBLE_EQ(expected.value, evaluation.value) << expected.form;
            EXPECT_EQ(expected.form.size(), evaluation.steps.size()) << expected.form;
        } else {
            EXPECT_EQ(expected.errorIndex, evaluation.steps.size()) << expected.form;
        }
    }
}

// Every digit is its own value, whatever a letter of its byte is worth.
TEST(EvaluateFormTest, EachDigitIsItsOwnValue) {
    double letters[256] = {};
    for (int digit = 0; digit <= 9; ++digit) {
        const char form[] = {static_cast<char>('0' + digit), '\0'};
        letters[static_cast<unsigned char>(form[0])] = 100;
        EXPECT_EQ(digit, evaluateform(form, letters, raised).value) << digit;
    }
}

// The operation's result is the power given, and IEEE arithmetic's own.
TEST(EvaluateFormTest, PowerIsTheOneGiven) {
    double letters[256] = {};
    const auto twice = [](double base, double exponent) { return 2 * base * exponent; };
    EXPECT_EQ(24, evaluateform("34^", letters, twice).value);
    letters[at('a')] = std::numeric_limits<double>::max();
    EXPECT_TRUE(std::isinf(evaluateform("aa+", letters, raised).value));
}

TEST(EvaluateFormTest, EachStepKeepsItsOperandsAndTheStackBelow) {
    double letters[256] = {};
    letters[at('a')] = 1;
    letters[at('b')] = 2;
    letters[at('c')] = 3;
    const FormValue evaluation = evaluateform("abc*+", letters, raised);
    ASSERT_EQ(5U, evaluation.steps.size());
    const std::vector<std::vector<double>> stacks = {{1}, {2, 1}, {3, 2, 1}, {6, 1}, {7}};
    for (std::size_t index = 0; index < stacks.size(); ++index) {
        EXPECT_EQ(stacks[index], valuestack(evaluation, index, 10)) << index;
    }
    EXPECT_EQ(std::vector<double>{3}, valuestack(evaluation, 2, 1));
    EXPECT_EQ(2, evaluation.steps[3].left);
    EXPECT_EQ(3, evaluation.steps[3].right);
    EXPECT_EQ(1, evaluation.steps[4].left);
    EXPECT_EQ(6, evaluation.steps[4].right);
}

}  // namespace

}  // namespace postfix
