// The entry of a program linked with the failing allocator and with
// -Wl,--wrap=main: the allocator starts counting, the program's own main
// runs, and from its return on no allocation fails.

#include "failing_allocator.h"

// NOLINTNEXTLINE(bugprone-reserved-identifier): the linker's names for --wrap=main.
extern "C" int __real_main(int argc, char** argv);

// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int __wrap_main(int argc, char** argv) {
    startcounting();
    const int exitCode = __real_main(argc, argv);
    // What runs after main, such as the coverage build's writing of its
    // counters, is no part of a run, and may not fail.
    failallocation(0);
    return exitCode;
}
