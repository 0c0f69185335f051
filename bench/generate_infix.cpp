// Writes a realistic input file for the program to standard output: COUNT
// expression lines after a count line that says COUNT, or DECLARED if given.
// Usage: generate-infix COUNT [SEED [DECLARED]]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "infix_generator.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: generate-infix COUNT [SEED [DECLARED]]\n");
        return 2;
    }
    const long long count = std::atoll(argv[1]);
    const unsigned long long seed = argc >= 3 ? std::strtoull(argv[2], nullptr, 10) : 1;
    std::string file;
    generateinfix(file, count, seed);
    if (argc == 4) {
        file.replace(0, file.find('\n'), argv[3]);
    }
    return std::fwrite(file.data(), 1, file.size(), stdout) == file.size() ? 0 : 1;
}
