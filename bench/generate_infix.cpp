// Writes an input file for the program to standard output: COUNT expression
// lines after a count line that says COUNT, or DECLARED if given, in the
// realistic profile or the dense one.
// Usage: generate-infix [--dense] COUNT [SEED [DECLARED]]

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "infix_generator.h"

namespace postfix {

int writeinfix(int argc, char** argv) {
    InfixProfile profile = InfixProfile::Realistic;
    if (argc > 1 && std::string_view(argv[1]) == "--dense") {
        profile = InfixProfile::Dense;
        --argc;
        ++argv;
    }
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: generate-infix [--dense] COUNT [SEED [DECLARED]]\n");
        return 2;
    }
    const long long count = std::atoll(argv[1]);
    const unsigned long long seed = argc >= 3 ? std::strtoull(argv[2], nullptr, 10) : 1;
    std::string file;
    generateinfix(file, count, seed, profile);
    if (argc == 4) {
        file.replace(0, file.find('\n'), argv[3]);
    }
    return std::fwrite(file.data(), 1, file.size(), stdout) == file.size() ? 0 : 1;
}

}  // namespace postfix

int main(int argc, char** argv) {
    return postfix::writeinfix(argc, argv);
}
