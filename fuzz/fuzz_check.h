#ifndef POSTFIX_FUZZ_CHECK_H
#define POSTFIX_FUZZ_CHECK_H

// A check of a fuzz target: when it fails, it says which check, where, and
// why, then aborts so that the fuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, why) fuzzcheck((condition), #condition, (why), __FILE__, __LINE__)

inline void fuzzcheck(bool holds, const char* condition, const char* why, const char* file, int line) {
    if (!holds) {
        std::fprintf(stderr, "%s:%d: check failed: %s\n  (%s)\n", file, line, why, condition);
        std::abort();
    }
}

#endif
