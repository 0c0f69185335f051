#ifndef POSTFIX_STACK_H
#define POSTFIX_STACK_H

#include "standard_check.h"

namespace postfix {

// A last-in-first-out stack of single characters, held in a singly linked
// chain of heap nodes under a small handle.
//
// Ownership: the handle and every node are separate heap allocations. The
// stack owns its nodes: PopFromStack releases the node it removes, and
// AnnihilateStack releases every node still there, top first, then the
// handle, which is invalid afterwards.
//
// Memory: when the handle or a node cannot be allocated, CreateNewStack or
// PushToStack throws std::bad_alloc; nothing is allocated then, and a stack
// that a push failed on holds what it held before.

// What StackUnderflow writes with std::puts, which adds one more line feed.
inline constexpr char STACK_UNDERFLOW_NOTICE[] = "\n\nERR: Stack Underflow\nCannot Pop From Empty Stack\n";

// One stored character, open to the stack's users.
struct StackNode {
    char value;       // any byte, stored unchanged
    StackNode* next;  // the node below, null for the bottom node
};

// The handle, open to the stack's users: a caller tests for emptiness by
// comparing `top` with null and looks at the top character through
// `top->value`.
struct Stack {
    StackNode* top;  // null when the stack is empty
};

// A new, empty stack, the caller's until AnnihilateStack.
Stack* CreateNewStack();

// Allocates one node and puts `value` on top.
void PushToStack(Stack* stack, char value);

// Unlinks and releases the top node and yields its character. On an empty
// stack it writes the underflow notice, yields the zero character and leaves
// the stack empty and usable.
char PopFromStack(Stack* stack);

// Pops while the stack is not empty, then releases the handle; it never
// writes the underflow notice.
void AnnihilateStack(Stack* stack);

// Writes the underflow notice on the standard output.
void StackUnderflow();

// Writes every character, top to bottom, each followed by one blank; nothing
// for an empty stack. The stack is not changed.
void PrintStack(const Stack* stack);

}  // namespace postfix

#endif
