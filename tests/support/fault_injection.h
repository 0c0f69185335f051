#ifndef POSTFIX_TESTS_FAULT_INJECTION_H
#define POSTFIX_TESTS_FAULT_INJECTION_H

// The loop of every fault-injection test: an operation is made to fail at
// its first chance, then at its second, its third, and so on, until it
// completes without reaching the chance that was to fail.

#include <cstddef>

// Calls `attempt(failing)` for failing = 1, 2, 3 ... until it returns true,
// as it does once the operation completed before its `failing`-th chance to
// fail (an allocation, a read, a write). Returns the last `failing` tried.
template <typename Attempt>
std::size_t eachfailing(Attempt attempt) {
    std::size_t failing = 1;
    while (!attempt(failing)) {
        ++failing;
    }
    return failing;
}

#endif
