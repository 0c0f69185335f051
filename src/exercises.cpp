// The exercises: random trees of operators, written with the parentheses
// they need and no more, drawn from a generator of our own (the standard
// library's distributions differ between its makers).

#include "exercises.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "conversion_steps.h"
#include "engine_core.h"

namespace postfix {

namespace {

constexpr std::string_view OPERATORS = "+-*/^";

// What each level's expressions are made of: their fewest and most
// operands, and the operators drawn, each as often as it stands here.
struct LevelShape {
    std::size_t fewest = 0;
    std::size_t most = 0;
    std::string_view operators;
};

constexpr LevelShape LEVEL_SHAPES[EXERCISE_LEVELS] = {
    {3, 5, "+-*/"},     {4, 7, "+-*/"},    {4, 6, "+-*/^^^"},  // ^ drawn often, for a run of two
    {9, 15, OPERATORS}, {4, 6, OPERATORS},                     // before its fault
};

// SplitMix64: a whole 64-bit state, stepped by a constant, and mixed.
struct Dice {
    std::uint64_t state = 0;
};

constexpr std::uint64_t SPLITMIX_STEP = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t SPLITMIX_FIRST = 0xBF58476D1CE4E5B9ULL;
constexpr std::uint64_t SPLITMIX_SECOND = 0x94D049BB133111EBULL;
constexpr unsigned SPLITMIX_SHIFTS[] = {30, 27, 31};

std::uint64_t roll(Dice& dice) {
    dice.state += SPLITMIX_STEP;
    std::uint64_t mixed = dice.state;
    mixed = (mixed ^ (mixed >> SPLITMIX_SHIFTS[0])) * SPLITMIX_FIRST;
    mixed = (mixed ^ (mixed >> SPLITMIX_SHIFTS[1])) * SPLITMIX_SECOND;
    return mixed ^ (mixed >> SPLITMIX_SHIFTS[2]);
}

// A number from 0 to count - 1; count is small, so the remainder is as
// good as even.
std::size_t below(Dice& dice, std::size_t count) {
    return static_cast<std::size_t>(roll(dice) % count);
}

char pick(Dice& dice, std::string_view text) {
    return text[below(dice, text.size())];
}

// A node of an expression's tree: an operand, or an operator over two.
struct Node {
    char symbol = '\0';  // the operator; '\0' for an operand
    std::size_t left = 0;
    std::size_t right = 0;
};

// Grows a tree of `operands` operands, each operator drawn from
// `operators`, and gives its root.
std::size_t grow(std::vector<Node>& nodes, Dice& dice, std::size_t operands, std::string_view operators) {
    Node node;
    if (operands > 1) {
        const std::size_t leftOperands = 1 + below(dice, operands - 1);
        node.symbol = pick(dice, operators);
        node.left = grow(nodes, dice, leftOperands, operators);
        node.right = grow(nodes, dice, operands - leftOperands, operators);
    }
    nodes.push_back(node);
    return nodes.size() - 1;
}

// Whether the operand `child` of `parent`, on its left or its right, is
// written in parentheses: where it binds less tightly, or alike on the side
// that its parent does not group from, as the converter's rule groups them.
bool enclosed(char child, char parent, bool left) {
    using core::priorityof;
    if (child == '\0' || priorityof(child) > priorityof(parent)) {
        return false;
    }
    if (priorityof(child) < priorityof(parent)) {
        return true;
    }
    return core::groupsright(core::RIGHT_RULE, parent) ? left : !left;
}

void write(const std::vector<Node>& nodes, std::size_t at, std::string& text, char& letter) {
    const Node& node = nodes[at];
    if (node.symbol == '\0') {
        text += letter++;
        return;
    }
    const auto side = [&](std::size_t child, bool left) {
        const bool parenthesised = enclosed(nodes[child].symbol, node.symbol, left);
        if (parenthesised) {
            text += '(';
        }
        write(nodes, child, text, letter);
        if (parenthesised) {
            text += ')';
        }
    };
    side(node.left, true);
    text += node.symbol;
    side(node.right, false);
}

std::string treeexpression(Dice& dice, std::size_t operands, std::string_view operators) {
    std::vector<Node> nodes;
    const std::size_t root = grow(nodes, dice, operands, operators);
    std::string text;
    char letter = 'a';
    write(nodes, root, text, letter);
    return text;
}

// The deepest that parentheses nest in `text`.
int nesting(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    for (const char character : text) {
        depth += character == '(' ? 1 : character == ')' ? -1 : 0;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// Whether `text` holds x^y^z, grouped from the right: two ^ around one
// character, which in an expression written whole is an operand.
bool powerrun(std::string_view text) {
    for (std::size_t at = 0; at + 2 < text.size(); ++at) {
        if (text[at] == '^' && text[at + 2] == '^') {
            return true;
        }
    }
    return false;
}

bool grouped(std::string_view text) {
    return text.find('(') != std::string_view::npos;
}

bool everyoperator(std::string_view text) {
    return std::all_of(OPERATORS.begin(), OPERATORS.end(),
                       [&](char symbol) { return text.find(symbol) != std::string_view::npos; });
}

// A tree expression of `fewest` to `most` operands that `fits`, tried again
// until one does; the chance that one fits is high enough that no seed
// reaches the last try.
std::string fitting(Dice& dice, const LevelShape& shape, bool (*fits)(std::string_view)) {
    constexpr int TRIES = 1000;
    std::string text;
    for (int tried = 0; tried < TRIES; ++tried) {
        text = treeexpression(dice, shape.fewest + below(dice, shape.most - shape.fewest + 1), shape.operators);
        if (fits(text)) {
            break;
        }
    }
    return text;
}

// The place of a random character of `text` for which `chosen` holds; the
// text holds one.
std::size_t placeof(Dice& dice, std::string_view text, bool (*chosen)(char)) {
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (chosen(text[at])) {
            places.push_back(at);
        }
    }
    return places[below(dice, places.size())];
}

bool isoperator(char character) {
    return core::kindof(character) == core::TokenKind::Operator;
}

bool isoperand(char character) {
    return core::kindof(character) == core::TokenKind::Operand;
}

// An expression of 4 to 6 operands grouped by parentheses, every operator
// drawn, with one fault of the kind `fault`.
std::string faulty(Dice& dice, ExerciseFault fault) {
    std::string text = fitting(dice, LEVEL_SHAPES[EXERCISE_LEVELS - 1], grouped);
    switch (fault) {
        case ExerciseFault::Token:
            text[placeof(dice, text, isoperator)] = pick(dice, "%&=$#!?");
            break;
        case ExerciseFault::Blank:
            text.insert(1 + below(dice, text.size() - 1), 1, ' ');
            break;
        case ExerciseFault::Opening:
            text.erase(placeof(dice, text, [](char character) { return character == '('; }), 1);
            break;
        case ExerciseFault::Closing:
            text.erase(placeof(dice, text, [](char character) { return character == ')'; }), 1);
            break;
        case ExerciseFault::NotWellFormed: {
            // The rank of a form is its operands less its operators, which
            // each of these takes from 1.
            constexpr std::size_t WAYS = 3;
            const std::size_t way = below(dice, WAYS);
            if (way == 0) {
                text.erase(placeof(dice, text, isoperand), 1);
            } else if (way == 1) {
                const auto letters = static_cast<char>('a' + std::count_if(text.begin(), text.end(), isoperand));
                text.insert(placeof(dice, text, isoperand) + 1, 1, letters);
            } else {
                text.insert(placeof(dice, text, isoperator) + 1, 1, pick(dice, OPERATORS));
            }
            break;
        }
    }
    return text;
}

}  // namespace

std::string makeexercise(int level, std::uint32_t seed) {
    level = std::clamp(level, 1, EXERCISE_LEVELS);
    const LevelShape& shape = LEVEL_SHAPES[level - 1];
    constexpr unsigned SEED_BITS = 32;
    Dice dice{(static_cast<std::uint64_t>(level) << SEED_BITS) | seed};
    switch (level) {
        case 1: {
            const std::size_t operands = shape.fewest + below(dice, shape.most - shape.fewest + 1);
            std::string text(1, 'a');
            for (std::size_t operand = 1; operand < operands; ++operand) {
                text += pick(dice, shape.operators);
                text += static_cast<char>('a' + operand);
            }
            return text;
        }
        case 2:
            return fitting(dice, shape, grouped);
        case 3:
            return fitting(dice, shape, powerrun);
        case 4:
            return fitting(dice, shape,
                           [](std::string_view text) { return everyoperator(text) && nesting(text) >= 2; });
        default:
            return faulty(dice, static_cast<ExerciseFault>(seed % EXERCISE_FAULTS));
    }
}

std::uint32_t exercisechoice(int level, std::uint32_t first, std::size_t choice) {
    const auto step = static_cast<std::uint32_t>(level >= EXERCISE_LEVELS ? EXERCISE_FAULTS : 1);
    const auto offset = static_cast<std::uint32_t>(choice) * step;
    // 2^32 is no multiple of the faults' count: past the last seed, the
    // remainders would shift.
    const std::uint32_t room = UINT32_MAX - first;
    return room >= static_cast<std::uint32_t>(EXERCISE_CHOICES - 1) * step ? first + offset : first - offset;
}

std::uint32_t leanedexercise(int level, std::uint32_t first, StepRule rule) {
    std::uint32_t chosen = first;
    std::size_t most = 0;
    for (std::size_t choice = 0; choice < EXERCISE_CHOICES; ++choice) {
        const std::uint32_t seed = exercisechoice(level, first, choice);
        const ConversionSteps steps = convertsteps(makeexercise(level, seed));
        std::size_t count = 0;
        for (std::size_t index = 0; index < steps.steps.size(); ++index) {
            count += steprule(steps, index) == rule ? 1U : 0U;
        }
        if (count > most) {
            most = count;
            chosen = seed;
        }
    }
    return chosen;
}

ExerciseName exercisenamed(std::string_view level, std::string_view seed) {
    ExerciseName named;
    const auto digits = [](std::string_view text, std::uint64_t most, std::uint64_t& number) {
        number = 0;
        if (text.empty()) {
            return false;
        }
        for (const char digit : text) {
            if (digit < '0' || digit > '9') {
                return false;
            }
            number = number * 10 + static_cast<std::uint64_t>(digit - '0');
            if (number > most) {
                return false;
            }
        }
        return true;
    };
    std::uint64_t levelNumber = 0;
    std::uint64_t seedNumber = 0;
    if (!digits(level, EXERCISE_LEVELS, levelNumber) || levelNumber < 1 || !digits(seed, UINT32_MAX, seedNumber)) {
        return named;
    }
    named.valid = true;
    named.level = static_cast<int>(levelNumber);
    named.seed = static_cast<std::uint32_t>(seedNumber);
    return named;
}

bool validtally(double asked, double right) {
    const auto whole = [](double count) {
        return count >= 0 && count <= MOST_TALLIED && count == static_cast<double>(static_cast<long long>(count));
    };
    return whole(asked) && whole(right) && right <= asked;
}

std::vector<std::size_t> weakestfirst(const std::vector<RuleTally>& tallies) {
    // Whether the kind of `one` comes before that of `other`: right / asked
    // below the other's, cross-multiplied to stay exact (no tally is above
    // MOST_TALLIED).
    const auto weaker = [](const RuleTally& one, const RuleTally& other) {
        if ((one.asked == 0) != (other.asked == 0)) {
            return other.asked == 0;
        }
        const std::size_t oneShare = one.right * other.asked;
        const std::size_t otherShare = other.right * one.asked;
        return oneShare != otherShare ? oneShare < otherShare : one.asked > other.asked;
    };
    // Sorted by insertion, which keeps ties in the table's order: seven kinds.
    std::vector<std::size_t> kinds;
    for (std::size_t kind = 0; kind < tallies.size(); ++kind) {
        std::size_t at = kinds.size();
        while (at > 0 && weaker(tallies[kind], tallies[kinds[at - 1]])) {
            --at;
        }
        kinds.insert(kinds.begin() + static_cast<std::ptrdiff_t>(at), kind);
    }
    return kinds;
}

std::uint32_t newexercise(int level, std::uint32_t first, const std::vector<RuleTally>& tallies) {
    // The weakest kind of step asked: the fault found is no kind of step.
    for (const std::size_t kind : weakestfirst(tallies)) {
        if (kind < std::size(STEP_RULES) && tallies[kind].asked > 0) {
            return leanedexercise(level, first, static_cast<StepRule>(kind));
        }
    }
    return first;
}

}  // namespace postfix
