#include "expression.h"

#include <cstring>

#include "stack.h"

namespace {

constexpr int PRIORITY_BLANK = -1;
constexpr int PRIORITY_OPERAND = 0;
constexpr int PRIORITY_OPENING = 1;
constexpr int PRIORITY_CLOSING = 2;
constexpr int PRIORITY_HIGHEST = 5;

struct CharacterTable {
    signed char priorities[256];
    bool operands[256];  // the ASCII letters and digits
};

// The token priority of every byte value, and which bytes are operands,
// fixed when the program is built.
constexpr CharacterTable makecharacters() {
    CharacterTable table{};
    for (int code = 0; code < 256; ++code) {
        table.operands[code] =
            (code >= '0' && code <= '9') || (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
    }
    table.priorities[static_cast<unsigned char>('\t')] = PRIORITY_BLANK;
    table.priorities[static_cast<unsigned char>(' ')] = PRIORITY_BLANK;
    table.priorities[static_cast<unsigned char>('(')] = PRIORITY_OPENING;
    table.priorities[static_cast<unsigned char>(')')] = PRIORITY_CLOSING;
    table.priorities[static_cast<unsigned char>('+')] = 3;
    table.priorities[static_cast<unsigned char>('-')] = 3;
    table.priorities[static_cast<unsigned char>('*')] = 4;
    table.priorities[static_cast<unsigned char>('/')] = 4;
    table.priorities[static_cast<unsigned char>('^')] = PRIORITY_HIGHEST;
    return table;
}

constexpr CharacterTable CHARACTERS = makecharacters();

bool isasciialnum(char character) {
    return CHARACTERS.operands[static_cast<unsigned char>(character)];
}

}  // namespace

int tokenpriority(char token) {
    return CHARACTERS.priorities[static_cast<unsigned char>(token)];
}

// Operator-precedence conversion over one character stack. Operands go
// straight to the output; operators and "(" wait on the stack. An operator
// that meets a waiting operator of a higher level, or of its own level
// unless both are "^", sends that one to the output and is looked at again
// without advancing, so it pops one waiting operator per pass until it can
// be pushed. The output never grows longer than the expression, so the
// append keeps the end of the slot's text instead of searching for it.
char* reversepolish(char* resultSlot, const char* expression) {
    Stack* operators = CreateNewStack();
    char* end = resultSlot + std::strlen(resultSlot);
    const char* position = expression;
    const char* failure = nullptr;

    for (;;) {
        char current = *position;
        const int priority = tokenpriority(current);
        if (priority == PRIORITY_OPERAND) {
            if (!isasciialnum(current)) {
                failure = MESSAGE_TOKEN_NOT_RECOGNIZED;
                break;
            }
            // A run of operands goes straight to the output.
            do {
                *end++ = current;
                current = *++position;
            } while (isasciialnum(current));
        } else if (priority > PRIORITY_CLOSING) {
            const StackNode* top = operators->top;
            const int topPriority = top == nullptr ? PRIORITY_OPENING : tokenpriority(top->value);
            // An empty stack or "(" on top take the operator as a higher
            // level would; "^" on "^" is pushed too, as it groups from the right.
            if (topPriority == PRIORITY_OPENING || priority > topPriority ||
                (priority == PRIORITY_HIGHEST && topPriority == PRIORITY_HIGHEST)) {
                PushToStack(operators, current);
                ++position;
            } else {
                *end++ = PopFromStack(operators);
            }
        } else if (priority == PRIORITY_OPENING) {
            PushToStack(operators, current);
            ++position;
        } else if (priority == PRIORITY_CLOSING) {
            for (;;) {
                if (operators->top == nullptr) {
                    failure = MESSAGE_MISSING_OPENING;
                    break;
                }
                const char popped = PopFromStack(operators);
                if (popped == '(') {
                    break;
                }
                *end++ = popped;
            }
            if (failure != nullptr) {
                break;
            }
            ++position;
        } else {
            failure = MESSAGE_WHITESPACE_INSIDE;
            break;
        }
        if (*position == '\0') {
            break;
        }
    }

    while (failure == nullptr && operators->top != nullptr) {
        const char popped = PopFromStack(operators);
        if (popped == '(') {
            failure = MESSAGE_MISSING_CLOSING;
        } else {
            *end++ = popped;
        }
    }

    // The slot's text is terminated once, before the converter returns.
    *end = '\0';
    AnnihilateStack(operators);
    if (failure != nullptr) {
        std::strcpy(resultSlot, failure);
        return nullptr;
    }
    return resultSlot;
}

bool findrank(const char* postfix) {
    int rank = 0;
    for (const char* character = postfix; *character != '\0'; ++character) {
        rank += tokenpriority(*character) == PRIORITY_OPERAND ? 1 : -1;
        if (rank <= 0) {
            break;
        }
    }
    return rank == 1;
}
