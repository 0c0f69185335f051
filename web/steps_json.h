#ifndef POSTFIX_WEB_STEPS_JSON_H
#define POSTFIX_WEB_STEPS_JSON_H

// The conversion of one expression as the page shows it, in JSON: the line
// that the program's report would print for it, the place at fault, and
// its steps, rank walk and verdict as convertsteps gives them. The page
// and the page's tests read the same text.

#include <string>
#include <string_view>

// {"result": the report's text for the expression (the postfix form, with
//  " ... NOT WELL-FORMED" where it fails the rank test, or the message),
//  "error": the error's number (0 for none), "position": the byte index of
//  the place at fault, or -1 where there is none,
//  "steps": [[symbol, position, stack, output, kind, popped, action], ...],
//  "rank": [[character, rank], ...], "verdict": text}
std::string stepsjson(std::string_view expression);

#endif
