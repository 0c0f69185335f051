// Included under a standard older than C++17, the library's headers say
// what they need before anything else fails.
#include <postfix-generator/conversion.h>

int main() {
    return 0;
}
