#include "expression.h"

#include <cstring>

#include "stack.h"

namespace {

constexpr int PRIORITY_BLANK = -1;
constexpr int PRIORITY_OPERAND = 0;
constexpr int PRIORITY_OPENING = 1;
constexpr int PRIORITY_CLOSING = 2;
constexpr int PRIORITY_HIGHEST = 5;

bool isasciialnum(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') ||
           (character >= '0' && character <= '9');
}

}  // namespace

int tokenpriority(char token) {
    switch (token) {
        case '\t':
        case ' ':
            return PRIORITY_BLANK;
        case '(':
            return PRIORITY_OPENING;
        case ')':
            return PRIORITY_CLOSING;
        case '+':
        case '-':
            return 3;
        case '*':
        case '/':
            return 4;
        case '^':
            return PRIORITY_HIGHEST;
        default:
            return PRIORITY_OPERAND;
    }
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

    const auto append = [&end](char character) {
        *end++ = character;
        *end = '\0';
    };

    do {
        const char current = *position;
        const int priority = tokenpriority(current);
        if (priority == PRIORITY_OPERAND) {
            if (!isasciialnum(current)) {
                failure = MESSAGE_TOKEN_NOT_RECOGNIZED;
                break;
            }
            append(current);
            ++position;
        } else if (priority == PRIORITY_BLANK) {
            failure = MESSAGE_WHITESPACE_INSIDE;
            break;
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
                append(popped);
            }
            if (failure != nullptr) {
                break;
            }
            ++position;
        } else if (operators->top == nullptr) {
            PushToStack(operators, current);
            ++position;
        } else {
            const int topPriority = tokenpriority(operators->top->value);
            if (topPriority == PRIORITY_OPENING || priority > topPriority ||
                (priority == PRIORITY_HIGHEST && topPriority == PRIORITY_HIGHEST)) {
                PushToStack(operators, current);
                ++position;
            } else {
                append(PopFromStack(operators));
            }
        }
    } while (*position != '\0');

    while (failure == nullptr && operators->top != nullptr) {
        const char popped = PopFromStack(operators);
        if (popped == '(') {
            failure = MESSAGE_MISSING_CLOSING;
        } else {
            append(popped);
        }
    }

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
