#ifndef POSTFIX_STACK_H
#define POSTFIX_STACK_H

// A last-in-first-out stack of single characters, held in a singly linked
// chain of heap nodes under a small handle.
//
// Records (both open to their users):
//   StackNode  `value`, one stored character, any byte; `next`, the node
//              below it, null for the bottom node.
//   Stack      `top`, the top node, null when the stack is empty. A caller
//              tests for emptiness by comparing `top` with null and looks at
//              the top character through `top->value`.
//
// Ownership: the handle and every node are separate heap allocations. The
// stack owns its nodes: PopFromStack releases the node it removes, and
// AnnihilateStack releases every node still there, top first, then the
// handle, which is invalid afterwards.
//
// Memory: when the handle or a node cannot be allocated, CreateNewStack or
// PushToStack throws std::bad_alloc; nothing is allocated then, and a stack
// that a push failed on holds what it held before.
//
// Operations:
//   CreateNewStack   a new, empty stack.
//   PushToStack      allocates one node and puts the character on top.
//   PopFromStack     unlinks and releases the top node and yields its
//                    character; on an empty stack it writes the underflow
//                    notice, yields the zero character and leaves the stack
//                    empty and usable.
//   AnnihilateStack  pops while the stack is not empty, then releases the
//                    handle; it never writes the underflow notice.
//   StackUnderflow   writes the underflow notice on the standard output.
//   PrintStack       writes every character, top to bottom, each followed by
//                    one blank; nothing for an empty stack.

// What StackUnderflow hands to the standard line writer, which adds one more
// line feed.
inline constexpr char STACK_UNDERFLOW_NOTICE[] = "\n\nERR: Stack Underflow\nCannot Pop From Empty Stack\n";

struct StackNode {
    char value;
    StackNode* next;
};

struct Stack {
    StackNode* top;
};

Stack* CreateNewStack();
void PushToStack(Stack* stack, char value);
char PopFromStack(Stack* stack);
void AnnihilateStack(Stack* stack);
void StackUnderflow();
void PrintStack(const Stack* stack);

#endif
