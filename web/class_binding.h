#ifndef POSTFIX_WEB_CLASS_BINDING_H
#define POSTFIX_WEB_CLASS_BINDING_H

// A teacher's side of a set as it crosses to the page: a student's
// results' heading, the class read from what was pasted, and a worksheet's
// answer key.

#include <emscripten/val.h>

#include <string>

namespace postfix {

// What starts a student's results, the set's title and the name given.
std::string resultsheadingof(const std::string& title, const std::string& name);

// The class in `pasted`: {exercises: [{number, expression, share, right,
// asked, students, lowest}], students: [{name, title, share, right, asked,
// cells: [{sent, share, details, right, asked, rules: [title]}]}], rules:
// [{name, title, students}], unreadable: [{line, text}], notes: [text],
// csv, share, right, asked}, the last three over the whole class;
// {failed: true} where memory runs out.
emscripten::val classof(const std::string& pasted);

// The answer key of one expression for a worksheet; empty where memory
// runs out.
std::string answerkeyof(const std::string& expression);

}  // namespace postfix

#endif
