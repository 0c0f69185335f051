#ifndef POSTFIX_ENGINE_CORE_H
#define POSTFIX_ENGINE_CORE_H

// The engine's core: the character tables that the converter and the rank
// walk classify by, and both as templates over an observer that is told
// each step. Its two interfaces, the run's (expression.h) and the C++ one
// (conversion.h), pass an observer that does nothing, whose calls compile
// away; the steps as data (conversion_steps.h) pass one that records. Not
// installed.

#include <algorithm>
#include <cstring>

#include "conversion_result.h"
#include "stack.h"

namespace postfix::core {

inline constexpr int PRIORITY_BLANK = -1;
inline constexpr int PRIORITY_OPERAND = 0;
inline constexpr int PRIORITY_OPENING = 1;
inline constexpr int PRIORITY_CLOSING = 2;
inline constexpr int PRIORITY_HIGHEST = 5;

inline constexpr int BYTE_VALUES = 256;

// What a character does to the rank of a postfix text: an operand (token
// priority 0) adds 1, any other character takes 1 away, and the terminating
// zero takes RANK_END, more than any text that fits in memory can add, so
// that one test ends the walk at an early stop and at the end alike
// (117.0 -> 115.4 instructions a byte on the dense profile, 109.1 -> 107.1
// on the realistic one).
inline constexpr long long RANK_END = 1LL << 62;

// What the converter does with a character, told from its token priority
// and the letters-and-digits test at once (each character classified once:
// 119.0 -> 115.4 instructions a byte on the dense profile, 111.0 -> 107.1
// on the realistic one).
enum class TokenKind : unsigned char { Unrecognised, Operand, Blank, Opening, Closing, Operator };

struct CharacterTable {
    int priorities[BYTE_VALUES];
    TokenKind kinds[BYTE_VALUES];
    long long rankSteps[BYTE_VALUES];
};

constexpr TokenKind kindof(int priority, bool operand) {
    switch (priority) {
        case PRIORITY_OPERAND:
            return operand ? TokenKind::Operand : TokenKind::Unrecognised;
        case PRIORITY_BLANK:
            return TokenKind::Blank;
        case PRIORITY_OPENING:
            return TokenKind::Opening;
        case PRIORITY_CLOSING:
            return TokenKind::Closing;
        default:
            return TokenKind::Operator;
    }
}

// The ASCII letters and digits.
constexpr bool alphanumeric(int code) {
    return (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
}

// The token priority of every byte value, fixed when the program is built;
// the converter's and the rank test's views of the bytes follow from it and
// the letters-and-digits test.
constexpr CharacterTable makecharacters() {
    CharacterTable table{};
    table.priorities[static_cast<unsigned char>('\t')] = PRIORITY_BLANK;
    table.priorities[static_cast<unsigned char>(' ')] = PRIORITY_BLANK;
    table.priorities[static_cast<unsigned char>('(')] = PRIORITY_OPENING;
    table.priorities[static_cast<unsigned char>(')')] = PRIORITY_CLOSING;
    table.priorities[static_cast<unsigned char>('+')] = 3;
    table.priorities[static_cast<unsigned char>('-')] = 3;
    table.priorities[static_cast<unsigned char>('*')] = 4;
    table.priorities[static_cast<unsigned char>('/')] = 4;
    table.priorities[static_cast<unsigned char>('^')] = PRIORITY_HIGHEST;
    for (int code = 0; code < BYTE_VALUES; ++code) {
        const int priority = table.priorities[code];
        table.kinds[code] = kindof(priority, alphanumeric(code));
        table.rankSteps[code] = code == 0 ? -RANK_END : priority == PRIORITY_OPERAND ? 1 : -1;
    }
    return table;
}

inline constexpr CharacterTable CHARACTERS = makecharacters();

inline TokenKind kindof(char character) {
    return CHARACTERS.kinds[static_cast<unsigned char>(character)];
}

// The token priority of `character` (tokenpriority's, expression.h).
inline int priorityof(char character) {
    return CHARACTERS.priorities[static_cast<unsigned char>(character)];
}

// How the operators pop one another: the converter's rule, and each wrong
// rule that a student's form may come from (misconceptions.h), as data.
struct RuleShape {
    int sum = 3;                   // the level of + and -
    int product = 4;               // of * and /
    int power = PRIORITY_HIGHEST;  // of ^
    bool powerFromRight = true;    // a ^ over a ^ waits: ^ groups from the right
    bool equalPops = true;         // an operator pops those of its own level
    bool parentheses = true;       // ( and ) group; else they are passed over
    bool endTopFirst = true;       // at the end, the stack empties from its top
};

// A rule as the converter reads it. Its levels are bytes: the wrong rules'
// tables take 3.5 kB, not 14, in the page.
struct PopRule {
    unsigned char levels[BYTE_VALUES];    // each operator's level on the stack; a "(" lower than any
    unsigned char popsFrom[BYTE_VALUES];  // for an operator at hand, the lowest level on top that it pops
    bool parentheses;
    bool endTopFirst;
};

constexpr PopRule makerule(const RuleShape& shape) {
    PopRule rule{};
    rule.levels[static_cast<unsigned char>('(')] = PRIORITY_OPENING;
    const struct {
        char symbol;
        int level;
    } operators[] = {
        {'+', shape.sum}, {'-', shape.sum}, {'*', shape.product}, {'/', shape.product}, {'^', shape.power}};
    for (const auto& [symbol, level] : operators) {
        const bool groupsRight = symbol == '^' && shape.powerFromRight;
        rule.levels[static_cast<unsigned char>(symbol)] = static_cast<unsigned char>(level);
        rule.popsFrom[static_cast<unsigned char>(symbol)] =
            static_cast<unsigned char>(shape.equalPops && !groupsRight ? level : level + 1);
    }
    rule.parentheses = shape.parentheses;
    rule.endTopFirst = shape.endTopFirst;
    return rule;
}

// The converter's own rule, whose levels are the token priorities.
inline constexpr PopRule RIGHT_RULE = makerule(RuleShape{});

// Whether `arriving`, at hand, pops `waiting`, on top of the stack, by `rule`.
inline bool pops(const PopRule& rule, char waiting, char arriving) {
    return rule.levels[static_cast<unsigned char>(waiting)] >= rule.popsFrom[static_cast<unsigned char>(arriving)];
}

// Whether operator `symbol` groups from the right by `rule`: one of its
// own level on the stack waits under it.
inline bool groupsright(const PopRule& rule, char symbol) {
    return !pops(rule, symbol, symbol);
}

// The observer of a conversion and of a rank walk when nobody watches; its
// calls compile away. An observer is told what the core does, with the
// characters involved, in the order it does it.
struct Unobserved {
    void symbol(std::size_t /*index*/, char /*character*/) {}  // the character at hand, or the end's zero
    void operand(char /*character*/) {}                        // an operand sent to the output
    void pop(char /*character*/) {}                            // an operator popped to the output
    void push(char /*character*/) {}                           // an operator or "(" pushed
    void drop() {}                                             // a "(" popped and dropped
    void fail(ConversionError /*error*/) {}                    // the error that ends it
    void finish() {}                                           // the conversion is over
    void rank(char /*character*/, long long /*rank*/) {}       // a character of the form, the rank after it
};

// Converts the text from `position` to `stop` (a zero byte before `stop`
// being no token), or to its first zero byte where `stop` is null, over a
// stack that the caller creates and destroys, appending at `end` and telling
// `observer` what it does, operators popping by `rule`. Returns the first
// error, or None, with `position` where it was found (the end for an
// unclosed "("). A rule that passes over the parentheses finds no error in
// them.
template <typename Observer>
ConversionError convert(Stack* operators, char*& end, const char*& position, const char* stop, Observer& observer,
                        const PopRule& rule = RIGHT_RULE) {
    // Operator precedence over one stack. Operands go straight to the
    // output; operators and "(" wait on the stack. An operator first sends
    // to the output, one at a time, every waiting operator of a higher level
    // and every one of its own level, unless both are "^", which groups from
    // the right; then it is pushed. By the converter's rule, whose levels
    // 3 to 5 are the token priorities, that is: pop while the top's level is
    // at least the operator's own, or at least 6 for "^" ("(" has 1 and
    // stops the popping); a wrong rule has levels, a grouping and an order
    // at the end of its own. The output never grows longer than the
    // expression, so the append keeps the end of the slot's text instead of
    // searching for it.
    const char* const expression = position;
    ConversionError failure = ConversionError::None;

    for (;;) {
        char current = *position;
        TokenKind kind = kindof(current);
        if (kind == TokenKind::Operand) {
            // A run of operands goes straight out; the character after it
            // is handled at once, by the steps below (115.9 -> 115.4
            // instructions a byte on the dense profile, 107.3 -> 107.1 on
            // the realistic one).
            do {
                observer.symbol(static_cast<std::size_t>(position - expression), current);
                observer.operand(current);
                *end++ = current;
                current = *++position;
                kind = kindof(current);
            } while (kind == TokenKind::Operand);
        }
        observer.symbol(static_cast<std::size_t>(position - expression), current);
        if (kind == TokenKind::Operator) {
            const int popFrom = rule.popsFrom[static_cast<unsigned char>(current)];
            while (operators->top != nullptr &&
                   rule.levels[static_cast<unsigned char>(operators->top->value)] >= popFrom) {
                observer.pop(operators->top->value);
                *end++ = PopFromStack(operators);
            }
            observer.push(current);
            PushToStack(operators, current);
            ++position;
        } else if (kind == TokenKind::Opening) {
            if (rule.parentheses) {
                observer.push(current);
                PushToStack(operators, current);
            }
            ++position;
        } else if (kind == TokenKind::Closing) {
            while (rule.parentheses) {
                if (operators->top == nullptr) {
                    failure = ConversionError::MissingOpening;
                    break;
                }
                const char popped = PopFromStack(operators);
                if (popped == '(') {
                    observer.drop();
                    break;
                }
                observer.pop(popped);
                *end++ = popped;
            }
            if (failure != ConversionError::None) {
                break;
            }
            ++position;
        } else if (kind == TokenKind::Blank) {
            failure = ConversionError::WhitespaceInside;
            break;
        } else {
            // The zero that ends the expression is no error, except where
            // it is the first character: an empty expression is no token.
            // The run's lines end at their zero, with no stop to compare
            // (a stop for each line: 107.1 -> 108.4 instructions a byte on
            // the realistic profile, 115.6 -> 116.6 on the dense one).
            if (current != '\0' || (stop != nullptr && position != stop) || position == expression) {
                failure = ConversionError::TokenNotRecognized;
            }
            break;
        }
    }

    char* const emptied = end;
    while (failure == ConversionError::None && operators->top != nullptr) {
        const char popped = PopFromStack(operators);
        if (popped == '(') {
            observer.drop();
            failure = ConversionError::MissingClosing;
        } else {
            observer.pop(popped);
            *end++ = popped;
        }
    }
    if (!rule.endTopFirst) {
        std::reverse(emptied, end);
    }

    if (failure != ConversionError::None) {
        observer.fail(failure);
    }
    return failure;
}

// One conversion of the text from `expression` to `stop` (as convert reads
// it) into a result slot, as convertinfix (expression.h) describes it, but
// for a slot of any size that holds what it may write. It tells `observer`
// what the conversion does, and last that it is over.
template <typename Observer>
ConversionOutcome convertslot(char* resultSlot, const char* expression, const char* stop, Observer& observer,
                              const PopRule& rule = RIGHT_RULE) {
    const std::size_t earlierLength = std::strlen(resultSlot);
    Stack* operators = CreateNewStack();
    char* end = resultSlot + earlierLength;
    const char* position = expression;
    ConversionError failure = ConversionError::None;
    try {
        failure = convert(operators, end, position, stop, observer, rule);
        observer.finish();
    } catch (...) {
        // A push found no memory: release the stack and leave the slot
        // holding its earlier text, then let the caller decide.
        resultSlot[earlierLength] = '\0';
        AnnihilateStack(operators);
        throw;
    }
    AnnihilateStack(operators);
    if (failure != ConversionError::None) {
        const std::string_view message = errormessage(failure);
        std::memcpy(resultSlot, message.data(), message.size());
        resultSlot[message.size()] = '\0';
        ConversionOutcome outcome;
        outcome.end = resultSlot + message.size();
        outcome.error = failure;
        outcome.errorPosition = static_cast<std::size_t>(position - expression);
        return outcome;
    }
    // The slot's text is terminated once, before the converter returns.
    *end = '\0';
    ConversionOutcome outcome;
    outcome.end = end;
    return outcome;
}

// The walk stops at the first character that brings the rank to 0 or below,
// the terminating zero among them; only a text whose rank was 1 before its
// terminator then stands at 1 - RANK_END. It is findrank, telling
// `observer` each character of the form that it reads and the rank after it.
template <typename Observer>
bool rankwalk(const char* postfix, Observer& observer) {
    long long rank = 0;
    const char* character = postfix;
    do {
        const char read = *character++;
        rank += CHARACTERS.rankSteps[static_cast<unsigned char>(read)];
        if (read != '\0') {
            observer.rank(read, rank);
        }
    } while (rank > 0);
    return rank == 1 - RANK_END;
}

}  // namespace postfix::core

#endif
