#ifndef POSTFIX_TESTS_FAILING_ALLOCATOR_H
#define POSTFIX_TESTS_FAILING_ALLOCATOR_H

// An allocator for tests that counts every allocation of the process and
// makes a chosen one fail, as if memory had run out there.
//
// Linked into a program, it replaces the C allocator (malloc and its
// kin: every allocation of the C and C++ libraries, stdio's included), or,
// in a sanitizer build, whose runtime owns malloc, the C++ operators new and
// delete alone. A failed allocation returns null with errno ENOMEM, or
// throws std::bad_alloc from operator new.
//
// Set from the environment when the program starts, counted from the start
// of main (see failing_main.cpp), as the C++ runtime's own allocations
// before it are no part of a run:
//   POSTFIX_FAIL_ALLOCATION=N  the N-th allocation of the process fails
//                              (counted from 1), and no other
//   POSTFIX_FAIL_ALLOCATION=N+ the N-th and every later allocation fails,
//                              as when memory stays exhausted
//   POSTFIX_ALLOCATION_LOG=PATH  at exit, the number of allocations that the
//                              process asked for is written to PATH

#include <cstddef>

// Starts the count of a program configured from the environment.
void startcounting();

// The allocations asked for so far, failed ones included.
std::size_t allocationcount();

// The allocations made and not yet released.
long liveallocations();

// Makes the `number`-th allocation from now fail (1: the next one), and with
// `onward` every allocation after it too; 0 makes none fail.
void failallocation(std::size_t number, bool onward = false);

#endif
