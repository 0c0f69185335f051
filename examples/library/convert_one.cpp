// Prints the line of one expression as the program's report shows it: its
// postfix form, with the suffix where the form fails the rank test, or the
// converter's message and, on standard error, where the error was found.
// Exit 0 when it converted.
#include <postfix-generator/conversion.h>

#include <cstdio>

int main(int argc, char** argv) {
    const postfix::Conversion conversion = postfix::convertexpression(argc > 1 ? argv[1] : "a+b*c");
    std::puts(postfix::resulttext(conversion).c_str());
    if (conversion.error != postfix::ConversionError::None) {
        std::fprintf(stderr, "found at character %zu\n", conversion.errorPosition);
        return 1;
    }
    return 0;
}
