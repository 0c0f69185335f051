#ifndef POSTFIX_EXPRESSION_H
#define POSTFIX_EXPRESSION_H

// The expression engine: token classes, the infix-to-postfix converter and
// the rank test of a postfix text. Nothing here keeps state between calls.

#include "conversion_result.h"

// The size of a line buffer and of every expression and result slot: a line
// holds at most LINE_CAPACITY - 1 characters and its terminating zero.
inline constexpr int LINE_CAPACITY = 100;

// The token priority of one character, the one source of token classes:
//   -1  blank or tab
//    0  operand, or a character the converter rejects
//    1  "("
//    2  ")"
//    3  "+" "-"   (lowest level)
//    4  "*" "/"
//    5  "^"       (highest level, groups from the right)
// Every byte beyond ASCII (128 to 255, or -128 to -1 where char is signed)
// yields 0.
int tokenpriority(char token);

// Appends the postfix form of the infix `expression` to the text in
// `resultSlot` and returns the slot. On the first error found it copies the
// error's message into the slot, replacing all text there, and returns
// null. Writes nothing on any stream.
//
// `resultSlot` is a buffer of LINE_CAPACITY bytes holding a zero-terminated
// text, emptied by the caller; `expression` has at most LINE_CAPACITY - 1
// characters. Under these two conditions everything written fits the slot:
// the converter writes at most the slot's earlier text, one byte for each
// character of the expression and the terminating zero, or a message of at
// most 57 characters and its terminating zero.
//
// When memory for the stack runs out, std::bad_alloc leaves the call; the
// stack and every character on it are released first, and the slot holds its
// earlier text again, terminated as before the call.
char* reversepolish(char* resultSlot, const char* expression);

// reversepolish, under the same conditions and with the same effect on the
// slot and the same behaviour when memory runs out, telling its outcome.
ConversionOutcome convertinfix(char* resultSlot, const char* expression);

// True when the zero-terminated `postfix` is well formed: read from the
// left, with an operand (priority 0) adding 1 and any other character
// taking 1 away, the rank never drops to 0 and ends at exactly 1. Only
// reads; allocates nothing.
bool findrank(const char* postfix);

#endif
