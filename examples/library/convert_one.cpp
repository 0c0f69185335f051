// Prints the postfix form of one expression, or the converter's message.
#include <postfix-generator/expression.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const char* expression = argc > 1 ? argv[1] : "a+b*c";
    if (std::strlen(expression) >= LINE_CAPACITY) {
        return 2;  // the converter takes at most LINE_CAPACITY - 1 characters
    }
    char resultSlot[LINE_CAPACITY] = "";
    const bool converted = reversepolish(resultSlot, expression) != nullptr;
    std::printf("%s%s\n", resultSlot, converted && !findrank(resultSlot) ? " ... NOT WELL-FORMED" : "");
    return converted ? 0 : 1;
}
