/*
 * Reads a class's results back from pasted text, adds them up, and words them as shares, cell
 * details, CSV and answer keys. In readclass the text passes through four steps in a fixed order:
 * lines are grouped into one Sent per student, students are named and repeats replaced, results
 * are laid out in a table with running totals, and the exercises of the lowest share are marked.
 * The later steps move strings out of what the earlier ones built, so the order matters. The small
 * cut helpers shorten a view in place and leave it alone when they fail, which lets the line
 * parser try one wording after another.
 */
#include "class_results.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "tutor_session.h"

namespace postfix {

namespace {

// The text with each control character written as a blank.
std::string oneline(std::string_view text) {
    constexpr unsigned char FIRST_PRINTED = 0x20U;  // the blank
    constexpr unsigned char DELETE = 0x7FU;
    std::string line(text);
    for (char& each : line) {
        // Where char is signed, the bytes of a UTF-8 letter are negative and would count as below
        // the blank; the cast keeps them as they are.
        const auto code = static_cast<unsigned char>(each);
        if (code < FIRST_PRINTED || code == DELETE) {
            each = ' ';
        }
    }
    return line;
}

// When text is shorter than the prefix, substr gives a shorter view, so the comparison fails
// without a check of the size. On false the text is unchanged.
bool cutprefix(std::string_view& text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) != prefix) {
        return false;
    }
    text.remove_prefix(prefix.size());
    return true;
}

// The size is compared first because the subtraction would wrap around for a text shorter than the
// suffix.
bool cutsuffix(std::string_view& text, std::string_view suffix) {
    if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix) {
        return false;
    }
    text.remove_suffix(suffix.size());
    return true;
}

// A number in decimal digits alone, at most one below 2^32 so that any
// total over a class stays exact.
bool readcount(std::string_view text, std::size_t& number) {
    // from_chars reports a number too large for 32 bits as an error, and the check of `end`
    // refuses digits with something after them. `number` is written even on failure ("12a" leaves
    // 12 there), so it counts only when the result is true.
    std::uint32_t read = 0;
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), read);
    number = read;
    return failed == std::errc() && end == text.data() + text.size() && !text.empty() && text.front() != '+';
}

// The digits that end `text`, cut off it, as a number.
bool cutcount(std::string_view& text, std::size_t& number) {
    // Digits are counted from the end: "a+b: 3 of 4" gives 4 and leaves "a+b: 3 of ". With no
    // digits, or too large a number, the text stays whole.
    std::size_t digits = 0;
    while (digits < text.size() && text[text.size() - 1 - digits] >= '0' && text[text.size() - 1 - digits] <= '9') {
        ++digits;
    }
    if (digits == 0 || !readcount(text.substr(text.size() - digits), number)) {
        return false;
    }
    text.remove_suffix(digits);
    return true;
}

// The index in MISCONCEPTIONS is taken as the enum's value, so the table and the enum must keep
// the same order. Entry 0 is passed over, and None is the answer for an unknown title.
Misconception titled(std::string_view title) {
    for (std::size_t rule = 1; rule < std::size(MISCONCEPTIONS); ++rule) {
        if (MISCONCEPTIONS[rule].title == title) {
            return static_cast<Misconception>(rule);
        }
    }
    return Misconception::None;
}

// The blanks and tabs around `text` cut off, and a carriage return.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// This must stay word for word what the result lines contain: a line without it is refused.
constexpr std::string_view STEPS_TOLD = " steps right at the first try; the written form ";

// One student's results as they came, before the class is put together.
struct Sent {
    std::string name;
    std::string title;
    std::vector<ExerciseResult> results;
};

// Whether the share a1/b1 is below a2/b2, the shares exact.
bool below(std::size_t right1, std::size_t asked1, std::size_t right2, std::size_t asked2) {
    // Cross-multiplying avoids the rounding of a division: 2 of 3 is below 3 of 4 because 2 * 4 =
    // 8 is less than 3 * 3 = 9. A share with nothing asked has no meaning here, so marklowest
    // leaves those out first.
    return static_cast<unsigned long long>(right1) * asked2 < static_cast<unsigned long long>(right2) * asked1;
}

// Appends one CSV field, quoted only where it must be. A field that begins like a formula is
// quoted too and gets an apostrophe inside the quotes: =1+2 is written as "'=1+2".
void putfield(std::string& csv, std::string_view field) {
    const bool formula = !field.empty() && (field.front() == '=' || field.front() == '+' || field.front() == '-' ||
                                            field.front() == '@' || field.front() == '\t' || field.front() == '\r');
    const bool quoted = formula || field.find_first_of(",\"\r\n") != std::string_view::npos;
    if (!quoted) {
        csv += field;
        return;
    }
    csv += '"';
    csv += formula ? "'" : "";
    for (const char each : field) {
        // A quote within a quoted field is doubled, so a"b is written as "a""b".
        csv += each == '"' ? "\"\"" : std::string_view(&each, 1);
    }
    csv += '"';
}

}  // namespace

// An empty title or name leaves its whole line out, so that a heading with no value is not
// written.
std::string resultsheading(std::string_view title, std::string_view name) {
    std::string heading;
    if (!title.empty()) {
        heading += std::string(SET_HEADING) + oneline(title) + "\n";
    }
    if (!name.empty()) {
        heading += std::string(STUDENT_HEADING) + oneline(name) + "\n";
    }
    return heading;
}

// Takes the line apart from both sides of STEPS_TOLD. In "2. a+b: 3 of 4 steps right at the first
// try; the written form right; wrong rules: none", the head is "2. a+b: 3 of 4" and the tail
// starts at "right". A false return may leave `result` partly filled, so it must then be ignored.
bool readresultline(std::string_view line, ExerciseResult& result) {
    result = ExerciseResult();
    // The expression may hold anything, so the line is read from its end
    // back to the last place where what the engine writes begins.
    const std::size_t told = line.rfind(STEPS_TOLD);
    if (told == std::string_view::npos) {
        return false;
    }
    std::string_view head = line.substr(0, told);
    std::string_view tail = line.substr(told + STEPS_TOLD.size());
    // The head is eaten backwards, so the number asked comes off before the number right: 4, " of
    // ", 3, ": ", which leaves "2. a+b". An expression with its own ": " or digits keeps them,
    // since each piece is cut just once.
    if (!cutcount(head, result.asked) || !cutsuffix(head, " of ") || !cutcount(head, result.right) ||
        !cutsuffix(head, ": ") || result.right > result.asked) {
        return false;
    }
    // The first ". " ends the exercise number, as readcount takes digits alone; a later one
    // belongs to the expression. Number 0 is refused.
    const std::size_t dot = head.find(". ");
    if (dot == std::string_view::npos || !readcount(head.substr(0, dot), result.number) || result.number == 0) {
        return false;
    }
    result.expression = std::string(head.substr(dot + 2));
    if (cutprefix(tail, "right")) {
        result.written = result.writtenRight = true;
    } else if (cutprefix(tail, "not right yet")) {
        result.written = true;
    } else if (!cutprefix(tail, "not written")) {
        return false;
    }
    // The part about the fault is optional: with neither wording, faultShown stays false and the
    // tail goes on to the wrong rules.
    if (cutprefix(tail, "; the fault found")) {
        result.faultShown = result.faultFound = true;
    } else if (cutprefix(tail, "; the fault not found yet")) {
        result.faultShown = true;
    }
    if (!cutprefix(tail, "; wrong rules: ")) {
        return false;
    }
    if (tail == "none") {
        return true;
    }
    // Takes one title a turn, up to the next ", ", so a title that held ", " itself could not be
    // read back. An unknown title or one given twice refuses the whole line.
    while (true) {
        const std::size_t comma = tail.find(", ");
        const Misconception rule = titled(tail.substr(0, comma));
        if (rule == Misconception::None ||
            std::find(result.rules.begin(), result.rules.end(), rule) != result.rules.end()) {
            return false;
        }
        result.rules.push_back(rule);
        if (comma == std::string_view::npos) {
            return true;
        }
        tail.remove_prefix(comma + 2);
    }
}

namespace {

// Each student's results as they came, and the lines that are none.
std::vector<Sent> readsent(std::string_view pasted, std::vector<UnreadLine>& unreadable) {
    std::vector<Sent> sent;
    std::string title;    // the heading of a set just read, for the student after it
    bool headed = false;  // the last student was begun by a heading and has sent nothing yet
    std::size_t lineNumber = 0;
    // `title` is captured by reference and copied at the call, so it must be set or cleared before
    // begin runs.
    const auto begin = [&](std::string name) { sent.push_back({std::move(name), title, {}}); };
    // The second condition gives an empty paste one turn, which ends at the check for a blank
    // line.
    while (!pasted.empty() || lineNumber == 0) {
        const std::size_t end = pasted.find('\n');
        const std::string_view line = trimmed(pasted.substr(0, end));
        pasted.remove_prefix(end == std::string_view::npos ? pasted.size() : end + 1);
        // Counted before blank lines are skipped, so that the number reported for an unreadable
        // line is its place in the pasted text.
        ++lineNumber;
        std::string_view rest = line;
        ExerciseResult result;
        if (line.empty()) {
            continue;
        }
        // The line has lost its trailing blanks, so the heading is compared without its own: a
        // heading with nothing after it still matches.
        if (cutprefix(rest, trimmed(SET_HEADING))) {
            title = std::string(trimmed(rest));
            begin(std::string());
            headed = true;
        } else if (cutprefix(rest, trimmed(STUDENT_HEADING))) {
            // A student's heading right after a set's heading names the student begun there and
            // keeps the title. Otherwise it begins a new student, and the title of the one before
            // must not carry over.
            if (!headed) {
                title.clear();
                begin(std::string());
            }
            sent.back().name = std::string(trimmed(rest));
            headed = true;
        } else if (readresultline(line, result)) {
            // Lines with no heading: a student's lines end where the numbers
            // start again.
            if (!headed && (sent.empty() || (sent.back().name.empty() && !sent.back().results.empty() &&
                                             sent.back().results.back().number >= result.number))) {
                title.clear();
                begin(std::string());
            }
            headed = false;
            // There is a last student here in each case: a heading began one, one was there
            // already, or the branch above has just begun one.
            sent.back().results.push_back(std::move(result));
        } else {
            unreadable.push_back({lineNumber, std::string(line)});
        }
    }
    return sent;
}

// The students who sent results, each named, the one sent last of a name
// in the place of the first; what was noticed goes to `notes`.
std::vector<Sent> namestudents(std::vector<Sent>& sent, std::vector<std::string>& notes) {
    std::vector<Sent> students;
    std::vector<std::string> titles;
    std::size_t nameless = 0;
    for (Sent& each : sent) {
        // A heading with no results after it is dropped before names are given, so it uses up no
        // "Unnamed" number and replaces no earlier results.
        if (each.results.empty()) {
            continue;
        }
        if (each.name.empty()) {
            each.name = "Unnamed " + std::to_string(++nameless);
        }
        // The title is noted before `each` is moved from below. Titles of results that are later
        // replaced count as well.
        if (std::find(titles.begin(), titles.end(), each.title) == titles.end()) {
            titles.push_back(each.title);
        }
        const auto same = std::find_if(students.begin(), students.end(),
                                       [&each](const Sent& student) { return student.name == each.name; });
        if (same == students.end()) {
            students.push_back(std::move(each));
            continue;
        }
        notes.push_back(same->name + "'s results came more than once; the last are counted.");
        *same = std::move(each);
    }
    if (titles.size() > 1) {
        std::string named;
        for (const std::string& each : titles) {
            named +=
                (named.empty() ? "" : ", ") + (each.empty() ? std::string("one with no title") : "\"" + each + "\"");
        }
        notes.push_back("These results come from more than one set: " + named + ".");
    }
    return students;
}

// Adds `result`, or takes it away, to the totals of its student, its
// exercise and the class.
void count(ClassResults& read, ClassStudent& student, std::size_t column, const ExerciseResult& result, bool adding) {
    // Taking away must be given the same result that was added before, or these unsigned totals
    // would wrap around.
    const auto add = [adding](std::size_t& total, std::size_t part) { total = adding ? total + part : total - part; };
    add(read.right, result.right);
    add(read.asked, result.asked);
    add(student.right, result.right);
    add(student.asked, result.asked);
    add(read.exercises[column].right, result.right);
    add(read.exercises[column].asked, result.asked);
    add(read.exercises[column].students, 1);
}

// Each student's row, an exercise in each column; gives for each wrong
// rule whether each student showed it.
std::vector<std::vector<bool>> tabulate(ClassResults& read, std::vector<Sent>& students) {
    // The exercises: each number and expression once, by number.
    for (const Sent& student : students) {
        for (const ExerciseResult& result : student.results) {
            // The number alone does not tell an exercise: number 1 with another expression, as
            // from another set, gets its own column.
            const auto known = std::find_if(read.exercises.begin(), read.exercises.end(), [&result](const auto& each) {
                return each.number == result.number && each.expression == result.expression;
            });
            if (known == read.exercises.end()) {
                read.exercises.push_back({result.number, result.expression});
            }
        }
    }
    // Stable, so that exercises of the same number stay in the order they came. The columns must
    // be final before any student's cells are laid out by them.
    std::stable_sort(read.exercises.begin(), read.exercises.end(),
                     [](const ClassExercise& one, const ClassExercise& other) { return one.number < other.number; });
    // Indexed by rule, then by student.
    std::vector<std::vector<bool>> shown(std::size(MISCONCEPTIONS), std::vector<bool>(students.size()));
    for (std::size_t index = 0; index < students.size(); ++index) {
        ClassStudent student;
        student.name = std::move(students[index].name);
        student.title = std::move(students[index].title);
        student.cells.resize(read.exercises.size());
        student.sent.resize(read.exercises.size());
        for (ExerciseResult& result : students[index].results) {
            std::size_t column = 0;
            // This needs no check for the end, since the pass above entered the number and
            // expression of each result.
            while (read.exercises[column].number != result.number ||
                   read.exercises[column].expression != result.expression) {
                ++column;
            }
            if (student.sent[column]) {
                // The same exercise twice in one student's results: the last counts.
                count(read, student, column, student.cells[column], false);
            }
            for (const Misconception rule : result.rules) {
                shown[static_cast<std::size_t>(rule)][index] = true;
            }
            // The result is counted before it is moved into its cell, and after the cell's earlier
            // result was taken away.
            count(read, student, column, result, true);
            student.sent[column] = true;
            student.cells[column] = std::move(result);
        }
        read.students.push_back(std::move(student));
    }
    return shown;
}

// Marks the exercises of the lowest share, where the shares differ.
void marklowest(ClassResults& read) {
    const ClassExercise* lowest = nullptr;
    bool differ = false;
    for (const ClassExercise& each : read.exercises) {
        if (each.asked == 0) {
            continue;
        }
        // Any share that differs from the lowest so far, in either direction, shows that not all
        // are equal.
        if (lowest != nullptr && (below(each.right, each.asked, lowest->right, lowest->asked) ||
                                  below(lowest->right, lowest->asked, each.right, each.asked))) {
            differ = true;
        }
        if (lowest == nullptr || below(each.right, each.asked, lowest->right, lowest->asked)) {
            lowest = &each;
        }
    }
    for (ClassExercise& each : read.exercises) {
        // With 1 of 2, 2 of 4 and 3 of 4, the first two are marked; with only the first two, none
        // is. `lowest` is null only when nothing was asked, and then `differ` is false and it is
        // not read.
        each.lowest = differ && each.asked > 0 && !below(lowest->right, lowest->asked, each.right, each.asked);
    }
}

}  // namespace

ClassResults readclass(std::string_view pasted) {
    ClassResults read;
    std::vector<Sent> sent = readsent(pasted, read.unreadable);
    std::vector<Sent> students = namestudents(sent, read.notes);
    const std::vector<std::vector<bool>> shown = tabulate(read, students);
    marklowest(read);
    for (std::size_t rule = 1; rule < std::size(MISCONCEPTIONS); ++rule) {
        // Counts students, not occurrences: one who showed a rule in several exercises adds one.
        const auto showing = static_cast<std::size_t>(std::count(shown[rule].begin(), shown[rule].end(), true));
        if (showing > 0) {
            read.rules.push_back({static_cast<Misconception>(rule), showing});
        }
    }
    // Stable, so rules shown by equally many students keep the order of the table.
    std::stable_sort(read.rules.begin(), read.rules.end(),
                     [](const ClassRule& one, const ClassRule& other) { return one.students > other.students; });
    return read;
}

std::string sharewords(std::size_t right, std::size_t asked) {
    if (asked == 0) {
        return "none asked";
    }
    // Adds half a percent before the division cuts off the fraction, in whole numbers: 1 of 8
    // gives (200 + 8) / 16 = 13, and 1 of 3 gives (200 + 3) / 6 = 33.
    const unsigned long long percent = (200ULL * right + asked) / (2ULL * asked);
    return std::to_string(right) + " of " + std::to_string(asked) + ", " + std::to_string(percent) + "%";
}

std::string celldetails(const ExerciseResult& result) {
    std::string details = !result.written       ? "form not written"
                          : result.writtenRight ? "form right"
                                                : "form not right yet";
    if (result.faultShown) {
        details += result.faultFound ? "; fault found" : "; fault not found yet";
    }
    return details;
}

// Relies on each student's `cells` and `sent` having one entry per exercise, in the same order, as
// tabulate makes them.
std::string classcsv(const ClassResults& results) {
    std::string csv = "Student";
    for (const ClassExercise& each : results.exercises) {
        const std::string name = std::to_string(each.number) + ". " + each.expression;
        csv += ',';
        putfield(csv, name + ": right at the first try");
        csv += ',';
        putfield(csv, name + ": steps asked");
    }
    csv += ",Total right at the first try,Total steps asked\r\n";
    for (const ClassStudent& student : results.students) {
        putfield(csv, student.name);
        for (std::size_t column = 0; column < results.exercises.size(); ++column) {
            csv += ',';
            // A blank keeps an exercise that was not sent apart from one sent with 0 right.
            csv += student.sent[column] ? std::to_string(student.cells[column].right) : std::string();
            csv += ',';
            csv += student.sent[column] ? std::to_string(student.cells[column].asked) : std::string();
        }
        csv += ',';
        csv += std::to_string(student.right);
        csv += ',';
        csv += std::to_string(student.asked);
        csv += "\r\n";
    }
    return csv;
}

// The expression goes through a tutor session, so the key comes from the same conversion and fault
// finding that the session uses.
std::string answerkey(std::string_view expression) {
    const TutorSession session = opensession(expression, false, false, AskedPart::Kind, false);
    const FaultKind fault = faultof(session);
    if (fault == FaultKind::None) {
        return session.steps.conversion.postfix;
    }
    std::string key(FAULT_KINDS[static_cast<std::size_t>(fault)].words);
    const std::vector<std::size_t> places = faultplaces(session);
    for (std::size_t at = 0; at < places.size(); ++at) {
        // Later places keep only what follows their last blank: "at character 2" and "at character
        // 5" become "at character 2 or 5". With no places, the key is the kind of fault alone.
        std::string place = placewords(session, places[at]);
        // "at character 2 or 5": the words "at character" once.
        key += at == 0 ? " " + place : " or " + place.substr(place.rfind(' ') + 1);
    }
    return key;
}

}  // namespace postfix
