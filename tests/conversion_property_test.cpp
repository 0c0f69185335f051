// An independent check of the converter: random well-formed expressions are
// evaluated twice over the integers modulo a prime, once in infix by a
// recursive-descent evaluator that encodes the grouping rules directly, once
// in postfix by a stack machine. Every value must agree, and every postfix
// form must pass the rank test.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "expression.h"

namespace postfix {

namespace {

constexpr std::uint64_t PRIME = 2147483647;  // 2^31 - 1

using Values = std::array<std::uint64_t, 128>;  // a value for every operand character

std::uint64_t power(std::uint64_t base, std::uint64_t exponent) {
    std::uint64_t result = 1;
    for (base %= PRIME; exponent != 0; exponent >>= 1) {
        if ((exponent & 1) != 0U) {
            result = result * base % PRIME;
        }
        base = base * base % PRIME;
    }
    return result;
}

// Division multiplies by the inverse; 0 has none and is given 0, the same
// in both evaluators.
std::uint64_t apply(char operation, std::uint64_t left, std::uint64_t right) {
    switch (operation) {
        case '+':
            return (left + right) % PRIME;
        case '-':
            return (left + PRIME - right) % PRIME;
        case '*':
            return left * right % PRIME;
        case '/':
            return left * power(right, PRIME - 2) % PRIME;
        default:
            return power(left, right);
    }
}

// sum     := product (("+" | "-") product)*    from the left
// product := factor (("*" | "/") factor)*      from the left
// factor  := primary ("^" factor)?             from the right
// primary := operand | "(" sum ")"
struct InfixReader {
    const std::string& text;
    std::size_t position;
    const Values& values;
};

std::uint64_t readsum(InfixReader& reader);

std::uint64_t readprimary(InfixReader& reader) {
    if (reader.text[reader.position] == '(') {
        ++reader.position;
        const std::uint64_t value = readsum(reader);
        ++reader.position;  // ")"
        return value;
    }
    return reader.values[static_cast<unsigned char>(reader.text[reader.position++])];
}

std::uint64_t readfactor(InfixReader& reader) {
    const std::uint64_t base = readprimary(reader);
    if (reader.position < reader.text.size() && reader.text[reader.position] == '^') {
        ++reader.position;
        return apply('^', base, readfactor(reader));
    }
    return base;
}

// One level that groups from the left: next (operation next)*.
std::uint64_t readgrouped(InfixReader& reader, const char* operations, std::uint64_t (*next)(InfixReader&)) {
    std::uint64_t value = next(reader);
    while (reader.position < reader.text.size() && std::strchr(operations, reader.text[reader.position]) != nullptr) {
        const char operation = reader.text[reader.position++];
        value = apply(operation, value, next(reader));
    }
    return value;
}

std::uint64_t readproduct(InfixReader& reader) {
    return readgrouped(reader, "*/", readfactor);
}

std::uint64_t readsum(InfixReader& reader) {
    return readgrouped(reader, "+-", readproduct);
}

std::uint64_t evaluateinfix(const std::string& expression, const Values& values) {
    InfixReader reader{expression, 0, values};
    const std::uint64_t value = readsum(reader);
    EXPECT_EQ(expression.size(), reader.position) << expression;
    return value;
}

std::uint64_t evaluatepostfix(const std::string& postfix, const Values& values) {
    std::vector<std::uint64_t> stack;
    for (const char character : postfix) {
        if (tokenpriority(character) == 0) {
            stack.push_back(values[static_cast<unsigned char>(character)]);
            continue;
        }
        if (stack.size() < 2) {
            ADD_FAILURE() << "postfix form runs short of values: " << postfix;
            return 0;
        }
        const std::uint64_t right = stack.back();
        stack.pop_back();
        stack.back() = apply(character, stack.back(), right);
    }
    EXPECT_EQ(1U, stack.size()) << postfix;
    return stack.empty() ? 0 : stack.back();
}

const std::string OPERANDS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const std::string OPERATORS = "+-*/^";

std::string generatesum(std::mt19937& generator, int depth);

std::string generateprimary(std::mt19937& generator, int depth) {
    std::string text;
    if (depth < 4 && generator() % 4 == 0) {
        const bool redundant = generator() % 8 == 0;
        text.append(redundant ? "((" : "(");
        text.append(generatesum(generator, depth + 1));
        text.append(redundant ? "))" : ")");
    } else {
        text.push_back(OPERANDS[generator() % OPERANDS.size()]);
    }
    return text;
}

std::string generatesum(std::mt19937& generator, int depth) {
    std::string text = generateprimary(generator, depth);
    const auto operations = static_cast<std::uint32_t>(generator() % (depth == 0 ? 12 : 4));
    char previous = OPERATORS[generator() % OPERATORS.size()];
    for (std::uint32_t operation = 0; operation < operations; ++operation) {
        // Runs of one operator show the grouping best, so they are frequent.
        if (generator() % 3 != 0) {
            previous = OPERATORS[generator() % OPERATORS.size()];
        }
        text.push_back(previous);
        text.append(generateprimary(generator, depth));
    }
    return text;
}

TEST(ConversionPropertyTest, PostfixFormComputesWhatTheInfixFormDoes) {
    std::mt19937 generator(7919);
    int checked = 0;
    while (checked < 5000) {
        const std::string expression = generatesum(generator, 0);
        if (expression.size() >= static_cast<std::size_t>(LINE_CAPACITY)) {
            continue;
        }
        Values values{};
        for (std::uint64_t& value : values) {
            value = generator() % PRIME;
        }
        char resultSlot[LINE_CAPACITY];
        resultSlot[0] = '\0';
        ASSERT_NE(nullptr, reversepolish(resultSlot, expression.c_str())) << expression << " gave " << resultSlot;
        const std::string postfix = resultSlot;
        EXPECT_TRUE(findrank(resultSlot)) << expression << " gave " << postfix;
        ASSERT_EQ(evaluateinfix(expression, values), evaluatepostfix(postfix, values))
            << expression << " gave " << postfix;
        ++checked;
    }
}

// The evaluators themselves tell the groupings apart.
TEST(ConversionPropertyTest, EvaluatorsKnowTheGroupingRules) {
    Values values{};
    values['a'] = 2;
    values['b'] = 3;
    values['c'] = 2;
    EXPECT_EQ(512U, evaluateinfix("a^b^c", values));   // 2^(3^2)
    EXPECT_EQ(64U, evaluateinfix("(a^b)^c", values));  // (2^3)^2
    EXPECT_EQ(PRIME - 3, evaluateinfix("a-b-c", values));
    EXPECT_EQ(512U, evaluatepostfix("abc^^", values));
    EXPECT_EQ(64U, evaluatepostfix("ab^c^", values));
    EXPECT_EQ(11U, evaluateinfix("a+b^c*a/c", values));  // 2 + 9*2/2
}

}  // namespace

}  // namespace postfix
