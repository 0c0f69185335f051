#ifndef POSTFIX_BENCH_INFIX_GENERATOR_H
#define POSTFIX_BENCH_INFIX_GENERATOR_H

// Realistic input files for the benchmarks, the same for a given seed on
// every machine: expressions of 1 to 99 characters, most of them short,
// with nested parentheses, every operator, capitals and small letters and
// digits, some blanks around them, and about one line in ten invalid or not
// well formed.

#include <cstdint>
#include <string>

// Appends the count line and `count` expression lines to `file`.
void generateinfix(std::string& file, long long count, std::uint64_t seed);

#endif
