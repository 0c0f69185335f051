#include "infix_generator.h"

#include <random>

namespace {

constexpr char OPERANDS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr char OPERATORS[] = "+-*/^";
constexpr std::size_t LONGEST_EXPRESSION = 99;

using Generator = std::mt19937_64;

std::size_t below(Generator& generator, std::size_t bound) {
    return static_cast<std::size_t>(generator() % bound);
}

char operand(Generator& generator) {
    return OPERANDS[below(generator, sizeof OPERANDS - 1)];
}

char operation(Generator& generator) {
    return OPERATORS[below(generator, sizeof OPERATORS - 1)];
}

// A well-formed expression of at most `budget` characters, about `target`.
void appendexpression(std::string& text, Generator& generator, std::size_t target, std::size_t budget, int depth) {
    const std::size_t start = text.size();
    const auto used = [&text, start] { return text.size() - start; };
    const auto appendprimary = [&](std::size_t room) {
        if (depth < 4 && room >= 5 && below(generator, 5) == 0) {
            const std::size_t inner = 3 + below(generator, std::min<std::size_t>(room - 2, 24) - 2);
            text += '(';
            appendexpression(text, generator, inner, room - 2, depth + 1);
            text += ')';
        } else {
            text += operand(generator);
        }
    };
    appendprimary(budget);
    while (used() + 2 <= target && used() + 2 <= budget) {
        text += operation(generator);
        appendprimary(budget - used());
    }
}

// Line lengths: mostly short, some long, a few up to the limit; in the dense
// profile, textbook lengths of 1 to 30 characters.
std::size_t linelength(Generator& generator, InfixProfile profile) {
    if (profile == InfixProfile::Dense) {
        return 1 + below(generator, below(generator, 2) == 0 ? 15 : 30);
    }
    const std::size_t roll = below(generator, 100);
    if (roll < 55) {
        return 1 + below(generator, 20);
    }
    if (roll < 90) {
        return 21 + below(generator, 40);
    }
    return 61 + below(generator, 39);
}

void appendline(std::string& file, Generator& generator, InfixProfile profile) {
    std::string line;
    const std::size_t length = linelength(generator, profile);
    // A dense line stays within its length, parentheses included.
    appendexpression(line, generator, length, profile == InfixProfile::Dense ? length : LONGEST_EXPRESSION, 0);
    if (below(generator, 10) == 0 && line.size() >= 3) {
        // One line in ten is invalid or not well formed.
        const std::size_t place = 1 + below(generator, line.size() - 2);
        switch (below(generator, 5)) {
            case 0:
                line[place] = ' ';  // whitespace inside
                break;
            case 1:
                line[place] = '%';  // a token that is none
                break;
            case 2:
                line.insert(line.begin(), '(');  // unclosed
                break;
            case 3:
                line += ')';  // unopened
                break;
            default:
                line.insert(place, 1, operation(generator));  // two operators in a row
                break;
        }
        line.resize(std::min(line.size(), LONGEST_EXPRESSION));
    }
    if (below(generator, 20) == 0 && line.size() + 2 <= LONGEST_EXPRESSION) {
        line = " " + line + "\t";
    }
    file += line;
    file += '\n';
}

}  // namespace

void generateinfix(std::string& file, long long count, std::uint64_t seed, InfixProfile profile) {
    Generator generator(seed);
    file += std::to_string(count);
    file += '\n';
    for (long long index = 0; index < count; ++index) {
        appendline(file, generator, profile);
    }
}
