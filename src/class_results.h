#ifndef POSTFIX_CLASS_RESULTS_H
#define POSTFIX_CLASS_RESULTS_H

// A teacher's side of a set: the heading of a student's results, the
// class's results read back from what students pasted, at a glance and as
// CSV, and a worksheet's answer key. Every text here is the page's own.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "misconceptions.h"

namespace postfix {

// What starts a student's results: "Set: TITLE" where the set has a title,
// then "Student: NAME" where a name is given, each on a line of its own and
// each ending in a line feed; empty where there is neither. A line feed,
// tab or other control character in either is written as a blank, so that
// each stays on its line.
inline constexpr std::string_view SET_HEADING = "Set: ";
inline constexpr std::string_view STUDENT_HEADING = "Student: ";
std::string resultsheading(std::string_view title, std::string_view name);

// One exercise's line of a student's results, read back (resultline writes
// it).
struct ExerciseResult {
    std::size_t number = 0;
    std::string expression;
    std::size_t right = 0;
    std::size_t asked = 0;
    bool written = false;
    bool writtenRight = false;
    bool faultShown = false;  // the line tells of the fault
    bool faultFound = false;
    std::vector<Misconception> rules;
};

// The line read, false where it is no line of a student's results.
bool readresultline(std::string_view line, ExerciseResult& result);

struct ClassExercise {
    std::size_t number = 0;
    std::string expression;
    std::size_t right = 0;  // over every student who sent it
    std::size_t asked = 0;
    std::size_t students = 0;
    bool lowest = false;  // of the lowest share right at the first try, where shares differ
};

struct ClassStudent {
    std::string name;
    std::string title;                  // the set's title that the results gave
    std::vector<ExerciseResult> cells;  // one per exercise of the class, in its order
    std::vector<bool> sent;             // whether each was sent
    std::size_t right = 0;
    std::size_t asked = 0;
};

struct ClassRule {
    Misconception rule = Misconception::None;
    std::size_t students = 0;  // that showed it at least once
};

struct UnreadLine {
    std::size_t line = 0;  // from 1
    std::string text;
};

struct ClassResults {
    std::vector<ClassExercise> exercises;  // by number, then as they came
    std::vector<ClassStudent> students;    // as they came
    std::vector<ClassRule> rules;          // the most students first, then in the rules' order
    std::vector<UnreadLine> unreadable;
    std::vector<std::string> notes;  // what the reading noticed: a student sent twice, more than one set
    std::size_t right = 0;           // over the whole class
    std::size_t asked = 0;
};

// The results of a class from the text that students sent, pasted as it
// came: any number of students' results in any order, blank and stray
// lines between. A student's results start at a set's or a student's
// heading, or, among lines with no name before them, at an exercise
// numbered no higher than the one before it; a student without a name is
// named by the order they came in. Where one student's results give an
// exercise twice, the last line counts. A student whose name came before is taken as sent last, and said so.
ClassResults readclass(std::string_view pasted);

// "3 of 4, 75%", the share rounded to the nearest whole percent (halves
// up); "none asked" where nothing was asked.
std::string sharewords(std::size_t right, std::size_t asked);

// What a cell of the class's table says beside the share: "form right",
// "form not right yet" or "form not written", then "; fault found" or
// "; fault not found yet" where the line told of the fault.
std::string celldetails(const ExerciseResult& result);

// The class as CSV for a spreadsheet (RFC 4180, each line ending in CR LF):
// a header line, then a line per student: the name, for each exercise the
// steps right at the first try and those asked (blank where it was not
// sent), then the totals. A field that a spreadsheet would take as a
// formula (starting =, +, -, @, a tab or a carriage return) starts with '.
std::string classcsv(const ClassResults& results);

// A worksheet's answer key for one expression: its postfix form, or where
// it has a fault, the fault's kind and place: "a ) without its ( at
// character 4".
std::string answerkey(std::string_view expression);

}  // namespace postfix

#endif
