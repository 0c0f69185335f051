#ifndef POSTFIX_BENCH_INFIX_GENERATOR_H
#define POSTFIX_BENCH_INFIX_GENERATOR_H

// Input files for the benchmarks, the same for a given seed on every
// machine, with nested parentheses, every operator, capitals and small
// letters and digits, some blanks around them, and about one line in ten
// invalid or not well formed. Two profiles:
//   Realistic  expressions of 1 to 99 characters, most of them short
//   Dense      textbook expressions of 1 to 30 characters, about 12 bytes a
//              line, where the work per line weighs most

#include <cstdint>
#include <string>

enum class InfixProfile { Realistic, Dense };

// Appends the count line and `count` expression lines to `file`.
void generateinfix(std::string& file, long long count, std::uint64_t seed,
                   InfixProfile profile = InfixProfile::Realistic);

#endif
