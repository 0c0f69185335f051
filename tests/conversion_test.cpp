// The C++ interface to the converter: the converter's own table of cases,
// then what only it can be given, expressions of any length and zero bytes.

#include "conversion.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "conversion_cases.h"
#include "conversion_steps.h"
#include "postfix_form.h"

namespace postfix {

namespace {

struct Expected {
    std::string postfix;
    ConversionError error;
    std::size_t errorPosition;
    bool wellFormed;
};

void expectconversion(const Expected& expected, std::string_view expression) {
    const Conversion conversion = convertexpression(expression);
    EXPECT_EQ(expected.postfix, conversion.postfix);
    EXPECT_EQ(expected.error, conversion.error);
    EXPECT_EQ(expected.errorPosition, conversion.errorPosition);
    EXPECT_EQ(expected.wellFormed, conversion.wellFormed);
}

class ConvertExpressionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertExpressionTest, AgreesWithTheConverter) {
    const ConversionCase& conversion = GetParam();
    expectconversion({conversion.postfix, conversion.error, conversion.position, conversion.wellFormed},
                     conversion.expression);
}

// Blanks, tabs and line feeds around the expression are cut off, as the line
// reader cuts them off a line; the positions index the caller's text, and
// capitals stay.
TEST_P(ConvertExpressionTest, IgnoresBlanksAroundTheExpression) {
    const ConversionCase& conversion = GetParam();
    const std::string front = " \t\n ";
    const std::string back = "\n\t ";
    const std::string text = front + conversion.expression + back;
    // Nothing but blanks: the expression is empty, at the end of the text.
    const std::size_t position = conversion.wellFormed            ? 0
                                 : *conversion.expression == '\0' ? text.size()
                                                                  : front.size() + conversion.position;
    expectconversion({conversion.postfix, conversion.error, position, conversion.wellFormed}, text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertExpressionTest, testing::ValuesIn(CONVERSION_CASES));

TEST(ConvertExpressionTest, EachErrorHasItsMessage) {
    EXPECT_EQ("Invalid Expression; Token not recognized.", errormessage(ConversionError::TokenNotRecognized));
    EXPECT_EQ("Invalid Expression; Whitespace inside expression.", errormessage(ConversionError::WhitespaceInside));
    EXPECT_EQ("Invalid Expression; Missing at least one '(' parenthesis.",
              errormessage(ConversionError::MissingOpening));
    EXPECT_EQ("Invalid Expression; Missing at least one ')' parenthesis.",
              errormessage(ConversionError::MissingClosing));
    EXPECT_EQ("", errormessage(ConversionError::None));
}

TEST(ConvertExpressionTest, AroundTheExpression) {
    using namespace std::string_literals;
    expectconversion({"ab+", ConversionError::None, 0, true}, " a+b");
    expectconversion({"AB+", ConversionError::None, 0, true}, "\tA+B\n");
    expectconversion({"", ConversionError::TokenNotRecognized, 3, false}, " \t\n");
    expectconversion({"", ConversionError::WhitespaceInside, 2, false}, " a b ");
    expectconversion({"", ConversionError::MissingClosing, 3, false}, " (a  ");
    expectconversion({"a+", ConversionError::None, 3, false}, " a+ ");
    // Only blanks, tabs and line feeds: a carriage return or a zero byte is
    // no blank.
    expectconversion({"", ConversionError::TokenNotRecognized, 3, false}, "a+b\r"s);
    expectconversion({"", ConversionError::TokenNotRecognized, 3, false}, "a+b\0 "s);
}

// a+a+...+a with `operands` operands, and its postfix form.
std::string sumof(int operands) {
    std::string sum = "a";
    for (int operand = 1; operand < operands; ++operand) {
        sum += "+a";
    }
    return sum;
}

std::string postfixsum(int operands) {
    std::string postfix = "a";
    for (int operand = 1; operand < operands; ++operand) {
        postfix += "a+";
    }
    return postfix;
}

TEST(ConvertExpressionTest, ExpressionsLongerThanALine) {
    expectconversion({postfixsum(50), ConversionError::None, 0, true}, sumof(50));      // 99 characters
    expectconversion({postfixsum(51), ConversionError::None, 0, true}, sumof(51));      // 101
    expectconversion({postfixsum(5000), ConversionError::None, 0, true}, sumof(5000));  // 9999

    // Deep nesting, closed and not.
    const std::string open(20000, '(');
    const std::string close(20000, ')');
    expectconversion({"z", ConversionError::None, 0, true}, open + "z" + close);
    expectconversion({"", ConversionError::MissingClosing, 40000, false}, open + "z" + close.substr(1));

    // Errors far into a long expression are found where they stand.
    std::string late = sumof(100);
    late[150] = '%';
    expectconversion({"", ConversionError::TokenNotRecognized, 150, false}, late);
    expectconversion({"", ConversionError::MissingOpening, 199, false}, sumof(100) + ")");
    expectconversion({"", ConversionError::WhitespaceInside, 299, false}, sumof(150) + " +a");
}

TEST(ConvertExpressionTest, ZeroByteIsNoToken) {
    using namespace std::string_literals;
    expectconversion({"", ConversionError::TokenNotRecognized, 3, false}, "a+b\0c"s);
    expectconversion({"", ConversionError::TokenNotRecognized, 3, false}, "a+b\0"s);
    expectconversion({"", ConversionError::TokenNotRecognized, 1, false}, "a\0\0"s);
    expectconversion({"", ConversionError::TokenNotRecognized, 0, false}, "\0"s);
    // After blanks, the zero byte's place counts them.
    expectconversion({"", ConversionError::TokenNotRecognized, 2, false}, " \t\0a"s);
    expectconversion({"", ConversionError::TokenNotRecognized, 3, false}, "\n a\0+b "s);
    // An unclosed "(" is found at the end, after the zero byte...
    expectconversion({"", ConversionError::TokenNotRecognized, 2, false}, "(a\0)"s);
    // ...and errors before it are found first.
    expectconversion({"", ConversionError::WhitespaceInside, 1, false}, "a b\0"s);
    expectconversion({"", ConversionError::MissingOpening, 1, false}, "a)\0"s);
}

// Each kind a user meets has its name as text, and a result line prints as
// the report prints it.
TEST(InterfaceWordsTest, EveryKindIsNamedAndALinePrints) {
    const std::string errors[] = {"None", "TokenNotRecognized", "WhitespaceInside", "MissingOpening", "MissingClosing"};
    for (std::size_t error = 0; error < std::size(errors); ++error) {
        EXPECT_EQ(errors[error], to_string(static_cast<ConversionError>(error)));
    }
    const std::string kinds[] = {"Operand", "Push", "Close", "End", "Error"};
    for (std::size_t kind = 0; kind < std::size(kinds); ++kind) {
        EXPECT_EQ(kinds[kind], to_string(static_cast<StepKind>(kind)));
    }
    const std::string rules[] = {"Output", "Push", "PopPush", "Close", "End", "Error"};
    for (std::size_t rule = 0; rule < std::size(rules); ++rule) {
        EXPECT_EQ(rules[rule], to_string(static_cast<StepRule>(rule)));
    }
    const std::string evaluations[] = {"None", "NoForm", "NotWellFormed", "DivisionByZero"};
    for (std::size_t error = 0; error < std::size(evaluations); ++error) {
        EXPECT_EQ(evaluations[error], to_string(static_cast<EvaluationError>(error)));
    }
    for (const std::string expression : {"a+b*c", "a+*b", "(a"}) {
        std::ostringstream printed;
        const Conversion conversion = convertexpression(expression);
        printed << resultline(conversion);
        EXPECT_EQ(resulttext(conversion), printed.str()) << expression;
    }
}

}  // namespace

}  // namespace postfix
