// The entry of a program linked with the failing allocator and with
// -Wl,--wrap=main: the allocator starts counting, then the program's own
// main runs.

#include "failing_allocator.h"

extern "C" int __real_main(int argc, char** argv);

extern "C" int __wrap_main(int argc, char** argv) {
    startcounting();
    return __real_main(argc, argv);
}
