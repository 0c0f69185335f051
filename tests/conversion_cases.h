#ifndef POSTFIX_TESTS_CONVERSION_CASES_H
#define POSTFIX_TESTS_CONVERSION_CASES_H

// The table of expressions and what the converter makes of each: the slot's
// text afterwards (the postfix form, or the message of the first error),
// whether it converted, whether the form passes the rank test, and where
// the error was found. The tests of reversepolish and of convertexpression
// share it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "expression.h"

struct ConversionCase {
    const char* expression;
    const char* slotAfterwards;
    bool succeeds;
    bool wellFormed;
    unsigned errorPosition;  // with an error: where it was found
};

inline void PrintTo(const ConversionCase& conversion, std::ostream* stream) {
    *stream << testing::PrintToString(std::string(conversion.expression));
}

inline const ConversionCase CONVERSION_CASES[] = {
    {"a+b*c", "abc*+", true, true, 0},
    {"a*b+c", "ab*c+", true, true, 0},
    {"(a+b)*c", "ab+c*", true, true, 0},
    {"a-b-c", "ab-c-", true, true, 0},
    {"a-b+c", "ab-c+", true, true, 0},
    {"a/b*c", "ab/c*", true, true, 0},
    {"a^b^c", "abc^^", true, true, 0},
    {"a^b*c", "ab^c*", true, true, 0},
    {"a*b^c", "abc^*", true, true, 0},
    {"a+b*c^d-e", "abcd^*+e-", true, true, 0},
    {"((a))", "a", true, true, 0},
    {"((a+b)*(c-d))/e", "ab+cd-*e/", true, true, 0},
    {"(a+b)^(c-d)^e", "ab+cd-e^^", true, true, 0},
    {"(a+b)^c^d", "ab+cd^^", true, true, 0},
    {"1+2*3", "123*+", true, true, 0},
    {"12+3", "123+", true, false, 0},
    {"A*B+C", "AB*C+", true, true, 0},
    {"()", "", true, false, 0},
    {"(()())", "", true, false, 0},
    {"a+*b", "ab*+", true, false, 0},
    {"+", "+", true, false, 0},
    {"^^", "^^", true, false, 0},
    {"a(b)", "ab", true, false, 0},
    {"a*(b+c)-d/e^f", "abc+*def^/-", true, true, 0},
    {"", MESSAGE_TOKEN_NOT_RECOGNIZED, false, false, 0},
    {"a b", MESSAGE_WHITESPACE_INSIDE, false, false, 1},
    {"a\tb", MESSAGE_WHITESPACE_INSIDE, false, false, 1},
    {"(a+b c", MESSAGE_WHITESPACE_INSIDE, false, false, 4},
    {"a%b", MESSAGE_TOKEN_NOT_RECOGNIZED, false, false, 1},
    {"a.5", MESSAGE_TOKEN_NOT_RECOGNIZED, false, false, 1},
    {"a\xE9"
     "b",
     MESSAGE_TOKEN_NOT_RECOGNIZED, false, false, 1},
    {"a\x80", MESSAGE_TOKEN_NOT_RECOGNIZED, false, false, 1},
    {"a\xFF", MESSAGE_TOKEN_NOT_RECOGNIZED, false, false, 1},
    {"a\rb", MESSAGE_TOKEN_NOT_RECOGNIZED, false, false, 1},
    {"a+b)", MESSAGE_MISSING_OPENING, false, false, 3},
    {")a", MESSAGE_MISSING_OPENING, false, false, 0},
    {"(a+b", MESSAGE_MISSING_CLOSING, false, false, 4},
    {"a+(b*c", MESSAGE_MISSING_CLOSING, false, false, 6},
    {"2*(3+4", MESSAGE_MISSING_CLOSING, false, false, 6},
    // The first error found decides, whatever follows it.
    {"a b)", MESSAGE_WHITESPACE_INSIDE, false, false, 1},
    {")a b", MESSAGE_MISSING_OPENING, false, false, 0},
    {"(a%", MESSAGE_TOKEN_NOT_RECOGNIZED, false, false, 2},
};

#endif
