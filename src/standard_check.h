#ifndef POSTFIX_STANDARD_CHECK_H
#define POSTFIX_STANDARD_CHECK_H

// The standard that the installed headers ask of the programs that include
// them: C++17, said at once rather than by the first error of a newer word.

#if defined(_MSVC_LANG) ? _MSVC_LANG < 201703L : __cplusplus < 201703L
#error "postfix-generator's headers need C++17 or later: compile with -std=c++17 (MSVC: /std:c++17)"
#endif

#endif
