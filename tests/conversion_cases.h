#ifndef POSTFIX_TESTS_CONVERSION_CASES_H
#define POSTFIX_TESTS_CONVERSION_CASES_H

// The table of expressions and what the converter makes of each: the
// postfix form where it converts, else its first error and where that was
// found; whether the form passes the rank test, and where the C++ interface
// blames a form that fails it. The tests of reversepolish and of
// convertexpression share it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "expression.h"

namespace postfix {

struct ConversionCase {
    const char* expression;
    const char* postfix;    // where it converts
    ConversionError error;  // None where it converts
    bool wellFormed;
    unsigned position;  // where the error was found, or the place blamed for a form that is not well formed
};

inline void PrintTo(const ConversionCase& conversion, std::ostream* stream) {
    *stream << testing::PrintToString(std::string(conversion.expression));
}

inline const ConversionCase CONVERSION_CASES[] = {
    {"a+b*c", "abc*+", ConversionError::None, true, 0},
    {"a*b+c", "ab*c+", ConversionError::None, true, 0},
    {"(a+b)*c", "ab+c*", ConversionError::None, true, 0},
    {"a-b-c", "ab-c-", ConversionError::None, true, 0},
    {"a-b+c", "ab-c+", ConversionError::None, true, 0},
    {"a/b*c", "ab/c*", ConversionError::None, true, 0},
    {"a^b^c", "abc^^", ConversionError::None, true, 0},
    {"a^b*c", "ab^c*", ConversionError::None, true, 0},
    {"a*b^c", "abc^*", ConversionError::None, true, 0},
    {"a+b*c^d-e", "abcd^*+e-", ConversionError::None, true, 0},
    {"((a))", "a", ConversionError::None, true, 0},
    {"((a+b)*(c-d))/e", "ab+cd-*e/", ConversionError::None, true, 0},
    {"(a+b)^(c-d)^e", "ab+cd-e^^", ConversionError::None, true, 0},
    {"(a+b)^c^d", "ab+cd^^", ConversionError::None, true, 0},
    {"1+2*3", "123*+", ConversionError::None, true, 0},
    {"12+3", "123+", ConversionError::None, false, 1},
    {"A*B+C", "AB*C+", ConversionError::None, true, 0},
    {"()", "", ConversionError::None, false, 1},
    {"(()())", "", ConversionError::None, false, 2},
    {"a+*b", "ab*+", ConversionError::None, false, 2},
    {"+", "+", ConversionError::None, false, 0},
    {"^^", "^^", ConversionError::None, false, 0},
    {"a(b)", "ab", ConversionError::None, false, 1},
    {"a*(b+c)-d/e^f", "abc+*def^/-", ConversionError::None, true, 0},
    // Where a form fails the rank test, the place that a reader would blame.
    {"a--b", "a-b-", ConversionError::None, false, 2},
    {"ab", "ab", ConversionError::None, false, 1},
    {"a+()", "a+", ConversionError::None, false, 3},
    {"a+", "a+", ConversionError::None, false, 2},
    {"((((a-b)*c)^d^e)-)", "ab-c*de^^-", ConversionError::None, false, 17},
    {"+ab", "ab+", ConversionError::None, true, 0},
    {"", "", ConversionError::TokenNotRecognized, false, 0},
    {"a b", "", ConversionError::WhitespaceInside, false, 1},
    {"a\tb", "", ConversionError::WhitespaceInside, false, 1},
    {"(a+b c", "", ConversionError::WhitespaceInside, false, 4},
    {"a%b", "", ConversionError::TokenNotRecognized, false, 1},
    {"a.5", "", ConversionError::TokenNotRecognized, false, 1},
    {"a\xE9"
     "b",
     "", ConversionError::TokenNotRecognized, false, 1},
    {"a\x80", "", ConversionError::TokenNotRecognized, false, 1},
    {"a\xFF", "", ConversionError::TokenNotRecognized, false, 1},
    {"a\rb", "", ConversionError::TokenNotRecognized, false, 1},
    {"a+b)", "", ConversionError::MissingOpening, false, 3},
    {")a", "", ConversionError::MissingOpening, false, 0},
    {"(a+b", "", ConversionError::MissingClosing, false, 4},
    {"a+(b*c", "", ConversionError::MissingClosing, false, 6},
    {"2*(3+4", "", ConversionError::MissingClosing, false, 6},
    // The first error found decides, whatever follows it.
    {"a b)", "", ConversionError::WhitespaceInside, false, 1},
    {")a b", "", ConversionError::MissingOpening, false, 0},
    {"(a%", "", ConversionError::TokenNotRecognized, false, 2},
};

}  // namespace postfix

#endif
