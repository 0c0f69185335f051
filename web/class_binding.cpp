// A teacher's side of a set, between the page and the engine.

#include "class_binding.h"

#include <new>

#include "class_results.h"

namespace postfix {

namespace {

// Builds a new JavaScript array and pushes the texts in their order. An empty vector gives an
// empty array, not undefined, so the page can loop over it without a test. The void in the call
// drops the new length that push returns.
emscripten::val listof(const std::vector<std::string>& texts) {
    emscripten::val list = emscripten::val::array();
    for (const std::string& text : texts) {
        list.call<void>("push", text);
    }
    return list;
}

// Copies the class field by field into plain JavaScript objects. The quoted keys are what the page
// sees, so a key changed here must change in the header's listing and in the page as well.
emscripten::val classview(const ClassResults& read) {
    emscripten::val exercises = emscripten::val::array();
    for (const ClassExercise& each : read.exercises) {
        emscripten::val exercise = emscripten::val::object();
        // Counts cross as doubles because that is what a JavaScript number is; whole numbers stay
        // exact up to 2 to the power 53.
        exercise.set("number", static_cast<double>(each.number));
        exercise.set("expression", each.expression);
        exercise.set("share", sharewords(each.right, each.asked));
        exercise.set("right", static_cast<double>(each.right));
        exercise.set("asked", static_cast<double>(each.asked));
        exercise.set("students", static_cast<double>(each.students));
        exercise.set("lowest", each.lowest);
        exercises.call<void>("push", exercise);
    }
    emscripten::val students = emscripten::val::array();
    for (const ClassStudent& each : read.students) {
        emscripten::val cells = emscripten::val::array();
        // `cells` and `sent` are read by the same column, so `sent` must be at least as long as
        // `cells`.
        for (std::size_t column = 0; column < each.cells.size(); ++column) {
            const ExerciseResult& result = each.cells[column];
            emscripten::val cell = emscripten::val::object();
            // The cast hands over a plain bool even where indexing `sent` gives a proxy object, as
            // a std::vector<bool> does.
            cell.set("sent", static_cast<bool>(each.sent[column]));
            // For an exercise not sent, the share and details are empty texts, but right and asked
            // below are still copied from the result. A reader must look at `sent` before using
            // those numbers.
            cell.set("share", each.sent[column] ? sharewords(result.right, result.asked) : std::string());
            cell.set("details", each.sent[column] ? celldetails(result) : std::string());
            cell.set("right", static_cast<double>(result.right));
            cell.set("asked", static_cast<double>(result.asked));
            // A cell carries the titles of its rules alone, while the class-wide rules further
            // down carry the name too.
            std::vector<std::string> rules;
            for (const Misconception rule : result.rules) {
                rules.emplace_back(misconceptionwords(rule).title);
            }
            cell.set("rules", listof(rules));
            cells.call<void>("push", cell);
        }
        emscripten::val student = emscripten::val::object();
        student.set("name", each.name);
        student.set("title", each.title);
        student.set("share", sharewords(each.right, each.asked));
        student.set("right", static_cast<double>(each.right));
        student.set("asked", static_cast<double>(each.asked));
        student.set("cells", cells);
        students.call<void>("push", student);
    }
    emscripten::val rules = emscripten::val::array();
    for (const ClassRule& each : read.rules) {
        emscripten::val rule = emscripten::val::object();
        rule.set("name", std::string(misconceptionwords(each.rule).name));
        rule.set("title", std::string(misconceptionwords(each.rule).title));
        rule.set("students", static_cast<double>(each.students));
        rules.call<void>("push", rule);
    }
    emscripten::val unreadable = emscripten::val::array();
    for (const UnreadLine& each : read.unreadable) {
        emscripten::val line = emscripten::val::object();
        line.set("line", static_cast<double>(each.line));
        line.set("text", each.text);
        unreadable.call<void>("push", line);
    }
    emscripten::val view = emscripten::val::object();
    view.set("exercises", exercises);
    view.set("students", students);
    view.set("rules", rules);
    view.set("unreadable", unreadable);
    view.set("notes", listof(read.notes));
    view.set("csv", classcsv(read));
    view.set("share", sharewords(read.right, read.asked));
    view.set("right", static_cast<double>(read.right));
    view.set("asked", static_cast<double>(read.asked));
    return view;
}

}  // namespace

// Running out of memory gives an empty text instead of an exception. Only bad_alloc is turned into
// a result this way; any other exception goes on to the caller.
std::string resultsheadingof(const std::string& title, const std::string& name) {
    try {
        return resultsheading(title, name);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

emscripten::val classof(const std::string& pasted) {
    try {
        // Reading and building the view share one try, so a bad_alloc halfway through drops the
        // partly built view and the page never gets half a class. The class read is a temporary
        // that lives until classview returns.
        return classview(readclass(pasted));
    } catch (const std::bad_alloc&) {
        // This object has the one key `failed`, which a complete view never sets. Testing `failed`
        // therefore tells the two apart, as a missing key reads as undefined.
        emscripten::val failed = emscripten::val::object();
        failed.set("failed", true);
        return failed;
    }
}

std::string answerkeyof(const std::string& expression) {
    try {
        return answerkey(expression);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace postfix
