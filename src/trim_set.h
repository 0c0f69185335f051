#ifndef POSTFIX_TRIM_SET_H
#define POSTFIX_TRIM_SET_H

namespace postfix {

// The bytes cut off both ends of a line of the input file, and of an
// expression that the library is given. Not installed.

constexpr bool trimmable(char character) {
    return character == '\n' || character == '\t' || character == ' ';
}

}  // namespace postfix

#endif
