#include "stack.h"

#include <cstdio>

Stack* CreateNewStack() {
    return new Stack{nullptr};
}

void PushToStack(Stack* stack, char value) {
    stack->top = new StackNode{value, stack->top};
}

char PopFromStack(Stack* stack) {
    StackNode* node = stack->top;
    if (node == nullptr) {
        StackUnderflow();
        return '\0';
    }
    const char value = node->value;
    stack->top = node->next;
    delete node;
    return value;
}

void AnnihilateStack(Stack* stack) {
    while (stack->top != nullptr) {
        PopFromStack(stack);
    }
    delete stack;
}

void StackUnderflow() {
    std::puts(STACK_UNDERFLOW_NOTICE);
}

void PrintStack(const Stack* stack) {
    for (const StackNode* node = stack->top; node != nullptr; node = node->next) {
        std::printf("%c ", node->value);
    }
}
