#ifndef POSTFIX_EXPRESSION_H
#define POSTFIX_EXPRESSION_H

// The expression engine: token classes, the infix-to-postfix converter and
// the rank test of a postfix text. Nothing here keeps state between calls.

#include "standard_check.h"

#include "conversion_result.h"

namespace postfix {

// The size of a line buffer and of every expression and result slot: a line
// holds at most LINE_CAPACITY - 1 characters and its terminating zero.
inline constexpr int LINE_CAPACITY = 100;

// The token priority of `token`, the one source of token classes: -1 for a
// blank or tab; 0 for an operand or any byte that the converter rejects,
// every byte beyond ASCII among them; 1 for "(", 2 for ")"; 3 for "+" and
// "-", 4 for "*" and "/", 5 for "^" (which groups from the right).
int tokenpriority(char token);

// Appends the postfix form of `expression` to the text in `resultSlot`, a
// buffer of LINE_CAPACITY bytes whose text and `expression` together hold
// fewer than LINE_CAPACITY characters, and returns the slot; on the first
// error it puts the error's message in the slot and returns null. When
// memory runs out, std::bad_alloc leaves with the stack released and the
// slot as it was.
char* reversepolish(char* resultSlot, const char* expression);

// reversepolish, under the same conditions and with the same effect on the
// slot and the same behaviour when memory runs out, telling its outcome.
ConversionOutcome convertinfix(char* resultSlot, const char* expression);

// The report's line for a conversion into `resultSlot` by convertinfix,
// which gave `outcome`: the slot's text, with the suffix where it converted
// and its form fails the rank test (findrank). A view into the slot.
inline ResultLine resultline(const char* resultSlot, const ConversionOutcome& outcome);

// True when the zero-terminated `postfix` is well formed: read from the
// left, with an operand (priority 0) adding 1 and any other character
// taking 1 away, the rank never drops to 0 and ends at exactly 1. Only
// reads; allocates nothing.
bool findrank(const char* postfix);

inline ResultLine resultline(const char* resultSlot, const ConversionOutcome& outcome) {
    const bool marked = outcome.error == ConversionError::None && !findrank(resultSlot);
    return {std::string_view(resultSlot, static_cast<std::size_t>(outcome.end - resultSlot)), resultsuffix(marked)};
}

}  // namespace postfix

#endif
