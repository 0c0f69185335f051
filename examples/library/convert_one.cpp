// Prints the postfix form of one expression, with " ... NOT WELL-FORMED"
// where the form fails the rank test, or the converter's message and, on
// standard error, where the error was found. Exit 0 when it converted.
#include <postfix-generator/conversion.h>

#include <cstdio>

int main(int argc, char** argv) {
    const Conversion conversion = convertexpression(argc > 1 ? argv[1] : "a+b*c");
    if (conversion.error != ConversionError::None) {
        const std::string_view message = errormessage(conversion.error);
        std::printf("%.*s\n", static_cast<int>(message.size()), message.data());
        std::fprintf(stderr, "found at character %zu\n", conversion.errorPosition);
        return 1;
    }
    std::printf("%s%s\n", conversion.postfix.c_str(), conversion.wellFormed ? "" : " ... NOT WELL-FORMED");
    return 0;
}
