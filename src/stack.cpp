// The character stack: each node and the handle one allocation of the C
// allocator, released by the pop that unlinks it.

#include "stack.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace postfix {

namespace {

// One heap allocation of a record, straight from the C allocator: a push
// and its pop are the run's most frequent allocation and release, and the
// C++ operators around malloc and free add about a sixth to their cost.
// When memory runs out this throws std::bad_alloc, as `new` does.
template <typename Record>
Record* allocaterecord() {
    void* memory = std::malloc(sizeof(Record));
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return static_cast<Record*>(memory);
}

}  // namespace

Stack* CreateNewStack() {
    auto* stack = allocaterecord<Stack>();
    stack->top = nullptr;
    return stack;
}

void PushToStack(Stack* stack, char value) {
    auto* node = allocaterecord<StackNode>();
    node->value = value;
    node->next = stack->top;
    stack->top = node;
}

char PopFromStack(Stack* stack) {
    StackNode* node = stack->top;
    if (node == nullptr) {
        StackUnderflow();
        return '\0';
    }
    const char value = node->value;
    stack->top = node->next;
    std::free(node);
    return value;
}

void AnnihilateStack(Stack* stack) {
    while (stack->top != nullptr) {
        PopFromStack(stack);
    }
    std::free(stack);
}

void StackUnderflow() {
    std::puts(STACK_UNDERFLOW_NOTICE);
}

void PrintStack(const Stack* stack) {
    for (const StackNode* node = stack->top; node != nullptr; node = node->next) {
        std::printf("%c ", node->value);
    }
}

}  // namespace postfix
