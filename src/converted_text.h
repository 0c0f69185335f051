#ifndef POSTFIX_CONVERTED_TEXT_H
#define POSTFIX_CONVERTED_TEXT_H

// The part of a caller's expression that the C++ interface hands the core,
// for convertexpression and convertsteps alike. Not installed.

#include <cstddef>
#include <string>
#include <string_view>

struct ConvertedText {
    std::size_t offset = 0;  // where the text begins in the caller's expression
    std::string text;        // the expression without the blanks, tabs and line
                             // feeds around it, up to its first zero byte
    bool cutByZero = false;  // a zero byte ended the text before the expression's end
};

ConvertedText convertedtext(std::string_view expression);

#endif
