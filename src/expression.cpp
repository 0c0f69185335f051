// The expression engine's functions: the converter and the rank walk of
// engine_core.h run with nobody watching, and the token priority of a byte.

#include "expression.h"

#include <cassert>
#include <cstring>

#include "engine_core.h"

namespace postfix {

int tokenpriority(char token) {
    return core::priorityof(token);
}

ConversionOutcome convertinfix(char* resultSlot, const char* expression) {
    assert(std::strlen(resultSlot) + std::strlen(expression) < LINE_CAPACITY);
    core::Unobserved nobody;
    return core::convertslot(resultSlot, expression, nullptr, nobody);
}

char* reversepolish(char* resultSlot, const char* expression) {
    return convertinfix(resultSlot, expression).error == ConversionError::None ? resultSlot : nullptr;
}

bool findrank(const char* postfix) {
    core::Unobserved nobody;
    return core::rankwalk(postfix, nobody);
}

}  // namespace postfix
