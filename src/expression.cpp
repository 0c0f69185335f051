// The expression engine's functions: the converter and the rank walk of
// converter.h run with nobody watching, and the token priority of a byte.

#include "expression.h"

#include "converter.h"

int tokenpriority(char token) {
    return converter::CHARACTERS.priorities[static_cast<unsigned char>(token)];
}

ConversionOutcome convertinfix(char* resultSlot, const char* expression) {
    converter::Unobserved nobody;
    return converter::convertobserved(resultSlot, expression, nobody);
}

char* reversepolish(char* resultSlot, const char* expression) {
    return convertinfix(resultSlot, expression).error == ConversionError::None ? resultSlot : nullptr;
}

bool findrank(const char* postfix) {
    converter::Unobserved nobody;
    return converter::rankwalk(postfix, nobody);
}
