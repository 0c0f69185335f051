// Prints, a line each, the JSON that the page shows for each argument: the
// data interface's own view of the conversion, for the page's tests.

#include <cstdio>

#include "steps_json.h"

int main(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        std::puts(stepsjson(argv[index]).c_str());
    }
    return 0;
}
