// The engine bound to the page through embind: the conversion of the box's
// expression, which the page holds and reads a step at a time, by field
// name; and the program's whole run over a file, whose input the worker
// hands over and whose output it takes, a block at a time.

#include <emscripten.h>
#include <emscripten/bind.h>

#include <sys/types.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "conversion.h"
#include "conversion_steps.h"
#include "engine_core.h"
#include "expression.h"
#include "postfix_form.h"
#include "run.h"
#include "step_table.h"

namespace {

// The longest stack or output that a step shows: the whole of any
// expression that a line of a file holds. A longer one shows its end,
// after CUT_MARK, where the step happens.
constexpr std::size_t SHOWN_CELL = LINE_CAPACITY;
constexpr char CUT_MARK[] = "\u2026";

// The most nodes of a tree that the page draws.
constexpr std::size_t DRAWN_NODES = 400;

// The conversion in the box, as the page holds it, with the evaluation of
// its form for the letters' values last given.
struct PageConversion {
    ConversionSteps steps;
    bool outOfMemory = false;  // memory ran out: nothing else holds
    bool formed = false;       // there is a form: the expression converted
    // What the rank walk, the tree and the value show: the whole form, or
    // the output so far at a step, with its rank walk (shownform).
    bool wholeShown = true;
    std::string partForm;
    std::vector<RankStep> partRank;
    FormValue evaluation;
};

const std::string& shownform(const PageConversion& conversion) {
    return conversion.wholeShown ? conversion.steps.conversion.postfix : conversion.partForm;
}

const std::vector<RankStep>& shownrank(const PageConversion& conversion) {
    return conversion.wholeShown ? conversion.steps.rank : conversion.partRank;
}

// The rank walk of a text, as findrank reads it.
struct RankRecorder : core::Unobserved {
    std::vector<RankStep>* walk = nullptr;
    void rank(char character, long long rank) const {
        walk->push_back({character, rank});
    }
};

struct PageSummary {
    std::string result;  // what the report shows for the expression: the
                         // form with its suffix, the message, or memory
                         // running out
    bool error = false;  // no form: an error, or memory running out
    bool empty = false;  // nothing is left of the expression once trimmed
    int position = -1;   // the byte index of the place at fault, or -1
    int end = 0;         // the byte index of the expression's end, its trimmed bytes aside
    std::size_t stepCount = 0;
    std::size_t rankCount = 0;
    std::string verdict;
    std::string letters;  // the letters of the form, each once, as they come
    // A hint at the trouble, where the engine sees one: "blanks" (the
    // expression converts without them, as `apply`), "adjacent" (two
    // operands side by side), or empty.
    std::string hintKind;
    std::string hint;
    std::string apply;
};

// One step as the table shows it.
struct PageStep {
    std::string symbol;
    int position = 0;   // the byte index of its symbol, or of the end
    std::string stack;  // bottom to top, its end alone where it is long
    std::string output;
    std::string action;
    std::string why;
    std::string kind;  // as stepkindname names it
};

// The evaluation of the form as the page shows it.
struct PageValue {
    double value = 0;
    std::string error;  // why there is no value, and at which step; empty where there is one
    std::size_t stepCount = 0;
    std::string stopCharacter;  // the character where the evaluation stopped, if it did at one
};

// One step of the evaluation: the character, and the operation that it
// made, if any, with its operands and result.
struct PageValueStep {
    std::string character;
    bool operation = false;
    double left = 0;
    double right = 0;
    double value = 0;
};

struct PageRankStep {
    std::string character;
    double rank = 0;
};

// A guess of the postfix form, judged: its verdict in words and the step to
// look at, counted from 1 (0 for none).
struct PageGuess {
    bool correct = false;
    std::string verdict;
    int step = 0;
};

// A run's end as the page shows it; its output went to the page as it came.
struct PageRun {
    int exitCode = 0;
    std::string errors;  // the standard error's bytes
};

PageConversion convertbox(const std::string& expression) {
    PageConversion conversion;
    try {
        conversion.steps = convertsteps(expression);
        conversion.formed = conversion.steps.conversion.error == ConversionError::None;
    } catch (const std::bad_alloc&) {
        conversion.steps = ConversionSteps();
        conversion.outOfMemory = true;
    }
    return conversion;
}

std::string lettersof(const std::string& postfix) {
    std::string letters;
    for (const char character : postfix) {
        const bool letter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
        if (letter && letters.find(character) == std::string::npos) {
            letters += character;
        }
    }
    return letters;
}

// `text` without the blanks and tabs in it, as the engine's token classes
// tell them.
std::string withoutblanks(std::string_view text) {
    std::string kept;
    for (const char character : text) {
        if (core::kindof(character) != core::TokenKind::Blank) {
            kept += character;
        }
    }
    return kept;
}

// The hint for a conversion: blanks that are its only fault (without them
// the form is well formed), or operands
// side by side in a form that fails the rank test.
void hintat(const PageConversion& conversion, PageSummary& summary) {
    const ConversionSteps& steps = conversion.steps;
    const std::string& text = steps.text;
    if (steps.conversion.error == ConversionError::WhitespaceInside) {
        const std::string without = withoutblanks(text);
        if (convertexpression(without).wellFormed) {
            summary.hintKind = "blanks";
            summary.hint = "Blanks may not stand inside an expression; without them it reads " + without + ".";
            summary.apply = without;
        }
        return;
    }
    if (steps.conversion.error != ConversionError::None || steps.conversion.wellFormed) {
        return;
    }
    for (std::size_t index = 1; index < text.size(); ++index) {
        if (core::kindof(text[index - 1]) == core::TokenKind::Operand &&
            core::kindof(text[index]) == core::TokenKind::Operand) {
            summary.hintKind = "adjacent";
            summary.hint = std::string("Each operand is one letter or digit: ") + text[index - 1] + text[index] +
                           " is the two operands " + text[index - 1] + " and " + text[index] +
                           ", with no operator between them.";
            return;
        }
    }
}

PageSummary summaryof(const PageConversion& conversion) {
    PageSummary summary;
    if (conversion.outOfMemory) {
        summary.result = fatalexit(FatalCase::OutOfMemory).format;
        summary.error = true;
        return summary;
    }
    const Conversion& converted = conversion.steps.conversion;
    const bool succeeded = converted.error == ConversionError::None;
    summary.result = succeeded ? converted.postfix : std::string(errormessage(converted.error));
    summary.result += resultsuffix(succeeded && !converted.wellFormed);
    summary.error = !succeeded;
    summary.empty = conversion.steps.text.empty();
    summary.end = static_cast<int>(conversion.steps.offset + conversion.steps.text.size());
    if (!succeeded || !converted.wellFormed) {
        summary.position = static_cast<int>(converted.errorPosition);
    }
    summary.stepCount = conversion.steps.steps.size();
    summary.rankCount = conversion.steps.rank.size();
    summary.verdict = rankverdict(conversion.steps);
    summary.letters = lettersof(converted.postfix);
    hintat(conversion, summary);
    return summary;
}

PageStep stepof(const PageConversion& conversion, std::size_t index) {
    const ConversionSteps& steps = conversion.steps;
    PageStep shown;
    shown.symbol = stepsymbol(steps, index);
    shown.position = static_cast<int>(steps.steps[index].position);
    // The stack's top part: one operator more than is shown tells that it
    // goes on.
    const std::string stack = stepstack(steps, index, SHOWN_CELL + 1);
    shown.stack = stack.size() <= SHOWN_CELL ? stack : CUT_MARK + stack.substr(2);
    const std::string_view output = stepoutput(steps, index);
    shown.output = output.size() <= SHOWN_CELL ? std::string(output)
                                               : CUT_MARK + std::string(output.substr(output.size() - SHOWN_CELL + 1));
    shown.action = stepaction(steps, index);
    shown.why = stepreason(steps, index);
    shown.kind = stepkindname(steps, index);
    return shown;
}

// Shows the output so far after the first `shown` steps in the rank walk,
// the tree and the value, or the whole form where `shown` is negative.
// Where memory runs out, the views show nothing.
void focusform(PageConversion& conversion, int shown) {
    conversion.wholeShown = shown < 0;
    conversion.partForm.clear();
    conversion.partRank.clear();
    if (conversion.wholeShown) {
        return;
    }
    try {
        if (shown > 0) {
            conversion.partForm = stepoutput(conversion.steps, static_cast<std::size_t>(shown) - 1);
        }
        RankRecorder recorder;
        recorder.walk = &conversion.partRank;
        core::rankwalk(conversion.partForm.c_str(), recorder);
    } catch (const std::bad_alloc&) {
        conversion.partForm.clear();
        conversion.partRank.clear();
    }
}

// "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", "21st".
std::string ordinal(std::size_t number) {
    const std::size_t tens = number % 100;
    const std::size_t units = number % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : units == 1             ? "st"
                         : units == 2             ? "nd"
                         : units == 3             ? "rd"
                                                  : "th";
    return std::to_string(number) + suffix;
}

// The student's postfix form against the engine's, its blanks and tabs
// aside: the first place where they differ, and the step that writes the
// form's character there.
PageGuess checkguess(const PageConversion& conversion, const std::string& written) {
    PageGuess judged;
    const ConversionSteps& steps = conversion.steps;
    const auto count = static_cast<int>(steps.steps.size());
    if (conversion.outOfMemory || !conversion.formed) {
        judged.verdict =
            conversion.outOfMemory
                ? std::string("Memory ran out, so there is no form to hold the guess against.")
                : "The expression has no postfix form: " + std::string(errormessage(steps.conversion.error));
        judged.step = count;
        return judged;
    }
    const std::string guess = withoutblanks(written);
    const std::string& form = steps.conversion.postfix;
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(guess.begin(), guess.end(), form.begin(), form.end()).first - guess.begin());
    const auto writer = [&steps](std::size_t at) { return static_cast<int>(stepwriting(steps, at)) + 1; };
    if (same == guess.size() && same == form.size()) {
        judged.correct = true;
        judged.verdict = "Right: the postfix form is " + form + ".";
        judged.step = count;
    } else if (same < guess.size() && same < form.size()) {
        judged.verdict = "Not quite: the " + ordinal(same + 1) + " character is " + form[same] + ", not " +
                         guess[same] + "; step " + std::to_string(writer(same)) + " writes it.";
        judged.step = writer(same);
    } else if (same == guess.size()) {
        judged.verdict = "Not quite: it stops short; the " + ordinal(same + 1) + " character is " + form[same] +
                         ", which step " + std::to_string(writer(same)) + " writes.";
        judged.step = writer(same);
    } else {
        judged.verdict = "Not quite: it runs on; the form ends after its " + std::to_string(form.size()) +
                         " characters, at the last step.";
        judged.step = count;
    }
    return judged;
}

// The table that --steps prints under the expression's result line, its
// lines after that line; empty where memory ran out.
std::string steptableof(const PageConversion& conversion) {
    std::string table;
    try {
        if (!conversion.outOfMemory) {
            tabulatesteps(conversion.steps, table);
        }
        return table.empty() ? table : table.substr(1);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// The byte indexes of the "(" still waiting at the end, where one is never
// closed.
emscripten::val unclosedof(const PageConversion& conversion) {
    emscripten::val places = emscripten::val::array();
    for (const std::size_t place : unclosedplaces(conversion.steps)) {
        places.call<void>("push", static_cast<double>(place));
    }
    return places;
}

std::size_t rankcountof(const PageConversion& conversion) {
    return shownrank(conversion).size();
}

// Math.pow, as the page's arithmetic is JavaScript's.
// clang-format off
EM_JS(double, jspower, (double base, double exponent), { return Math.pow(base, exponent); });
// clang-format on

// Evaluates the form with the letters' values, a Float64Array of 256 by
// byte.
PageValue evaluatebox(PageConversion& conversion, const emscripten::val& letterValues) {
    std::vector<double> values = emscripten::convertJSArrayToNumberVector<double>(letterValues);
    values.resize(256);
    const std::string& form = shownform(conversion);
    const bool formed = conversion.formed || !conversion.wholeShown;
    conversion.evaluation = evaluateform(form, values.data(), jspower);
    const FormValue& evaluation = conversion.evaluation;
    PageValue shown;
    shown.value = evaluation.value;
    shown.stepCount = evaluation.steps.size();
    if (evaluation.error != EvaluationError::None && evaluation.errorIndex < form.size() && formed) {
        shown.stopCharacter = std::string(1, form[evaluation.errorIndex]);
    }
    const std::string step = "step " + std::to_string(evaluation.errorIndex + 1);
    if (!conversion.wholeShown && evaluation.errorIndex == form.size()) {
        // Short of the form's end, what is left is no verdict yet.
        shown.error = form.empty()
                          ? "no value yet: nothing is output so far"
                          : "no value yet: the output so far leaves " +
                                std::to_string(valuestack(evaluation, evaluation.steps.size() - 1, NO_STEP).size()) +
                                " values";
        return shown;
    }
    switch (evaluation.error) {
        case EvaluationError::None:
            break;
        case EvaluationError::NoForm:
            shown.error =
                formed ? "no value: the form is empty" : "no value: there is no form, the expression has an error";
            break;
        case EvaluationError::NotWellFormed:
            shown.error = evaluation.errorIndex < form.size()
                              ? "no value: the form is not well formed; at " + step + ", " +
                                    form[evaluation.errorIndex] + " finds fewer than two values"
                              : std::string(
                                    "no value: the form is not well formed; at its end more than one "
                                    "value is left, not one");
            break;
        case EvaluationError::DivisionByZero:
            shown.error = "no value: a division by zero at " + step;
            break;
    }
    return shown;
}

PageValueStep valuestepof(const PageConversion& conversion, std::size_t index) {
    const EvaluationStep& step = conversion.evaluation.steps[index];
    PageValueStep shown;
    shown.character = std::string(1, step.character);
    shown.operation = core::kindof(step.character) == core::TokenKind::Operator;
    shown.left = step.left;
    shown.right = step.right;
    shown.value = step.value;
    return shown;
}

// The value stack after evaluation step `index`, bottom to top as every
// stack on the page, its top part alone where it is long.
emscripten::val valuestackof(const PageConversion& conversion, std::size_t index) {
    emscripten::val values = emscripten::val::array();
    const std::vector<double> topFirst = valuestack(conversion.evaluation, index, SHOWN_CELL);
    for (auto value = topFirst.rbegin(); value != topFirst.rend(); ++value) {
        values.call<void>("push", *value);
    }
    return values;
}

// What the tree shows, in words: of the whole form, from the trees that
// its rank walk leaves (`roots`), or of the output so far.
std::string treecaption(const PageConversion& conversion, const FormTree& tree, long long roots) {
    const std::string& form = shownform(conversion);
    const std::string trees = std::to_string(roots) + (roots == 1 ? " tree" : " trees");
    if (!conversion.formed && conversion.wholeShown) {
        return "There is no form, so there is no tree.";
    }
    if (tree.nodes.size() < form.size()) {
        return "The trees stop at the operator that finds fewer than two trees before it: the rank falls to 0 or "
               "below there.";
    }
    if (tree.nodes.size() > DRAWN_NODES) {
        return "The tree is drawn for forms of up to " + std::to_string(DRAWN_NODES) +
               " characters; this form leaves " + trees + ".";
    }
    if (!conversion.wholeShown) {
        return form.empty() ? "Nothing is output yet, so no tree stands."
                            : "The output so far stands for " + trees +
                                  ", one for each operand that waits for an "
                                  "operator: its rank is " +
                                  std::to_string(roots) + ".";
    }
    if (roots == 1) {
        return "One tree: the form is well formed, its rank ends at 1.";
    }
    if (roots == 0) {
        return "The form is empty: no tree, rank 0.";
    }
    return std::to_string(roots) + " trees are left: the rank ends at " + std::to_string(roots) +
           ", the count of trees, where a well-formed form leaves one.";
}

// The tree of the form shown: the count of its trees, whether it placed
// every character, its caption, and its nodes where there are at most
// DRAWN_NODES, each {symbol, left, right, column, depth}, with -1 for no
// node.
emscripten::val treeof(const PageConversion& conversion) {
    const std::string& form = shownform(conversion);
    const FormTree tree = formtree(form);
    const auto roots = static_cast<long long>(tree.roots.size());
    emscripten::val shown = emscripten::val::object();
    shown.set("roots", static_cast<double>(roots));
    shown.set("drawn", tree.nodes.size() <= DRAWN_NODES);
    shown.set("complete", tree.nodes.size() == form.size());
    shown.set("caption", treecaption(conversion, tree, roots));
    emscripten::val nodes = emscripten::val::array();
    if (tree.nodes.size() <= DRAWN_NODES) {
        const auto indexof = [](std::size_t node) { return node == NO_NODE ? -1.0 : static_cast<double>(node); };
        for (const TreeNode& node : tree.nodes) {
            emscripten::val drawn = emscripten::val::object();
            drawn.set("symbol", std::string(1, node.symbol));
            drawn.set("left", indexof(node.left));
            drawn.set("right", indexof(node.right));
            drawn.set("column", static_cast<double>(node.column));
            drawn.set("depth", static_cast<double>(node.depth));
            nodes.call<void>("push", drawn);
        }
    }
    shown.set("nodes", nodes);
    return shown;
}

PageRankStep rankstepof(const PageConversion& conversion, std::size_t index) {
    const RankStep& step = shownrank(conversion)[index];
    return {std::string(1, step.character), static_cast<double>(step.rank)};
}

std::string exitmeaning(int code) {
    for (const FatalExit& fatal : FATAL_EXITS) {
        if (fatal.exitCode == code) {
            return fatal.summary;
        }
    }
    return COMPLETED_SUMMARY;
}

std::string outofmemory() {
    return fatalexit(FatalCase::OutOfMemory).format;
}

// The worker's side of a run: it fills `size` bytes at `at` with the next
// of the file's (a count, 0 at its end, -1 where the file cannot be read),
// takes `size` bytes of output (false where it cannot keep them) with the
// places where its lines begin, and hears how far the run has come.
// clang-format off
EM_JS(int, pageread, (char* at, int size), { return Module.readInput(HEAPU8.subarray(at, at + size)); });
EM_JS(int, pagewrite, (const char* at, int size, const double* starts, int startCount, double lines), {
  return Module.writeOutput(HEAPU8.subarray(at, at + size), HEAPF64.subarray(starts >> 3, (starts >> 3) + startCount),
                            lines);
});
EM_JS(void, pageprogress, (double done, double total), { Module.onProgress(done, total); });
// clang-format on

// The report's lines: a line begins at the report's start and after each
// line feed; the page keeps the place of every LINE_STRIDE-th, to read any
// line back from the parts that it keeps.
constexpr std::size_t LINE_STRIDE = 64;

struct ReportLines {
    double bytes = 0;            // the report's bytes so far
    double lines = 1;            // the lines begun so far
    std::vector<double> starts;  // the places not yet handed over
};

ssize_t readinput(void* /*cookie*/, char* buffer, std::size_t size) {
    const int read = pageread(buffer, static_cast<int>(size));
    if (read < 0) {
        errno = EIO;
    }
    return read;
}

ssize_t writeoutput(void* cookie, const char* buffer, std::size_t size) {
    auto& report = *static_cast<ReportLines*>(cookie);
    const char* const end = buffer + size;
    for (const char* feed = buffer;
         (feed = static_cast<const char*>(std::memchr(feed, '\n', static_cast<std::size_t>(end - feed)))) != nullptr;) {
        ++feed;
        if (static_cast<std::size_t>(report.lines) % LINE_STRIDE == 0) {
            report.starts.push_back(report.bytes + static_cast<double>(feed - buffer));
        }
        ++report.lines;
    }
    report.bytes += static_cast<double>(size);
    const bool kept = pagewrite(buffer, static_cast<int>(size), report.starts.data(),
                                static_cast<int>(report.starts.size()), report.lines) != 0;
    report.starts.clear();
    if (!kept) {
        errno = ENOMEM;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

void tellprogress(void* /*context*/, long long done, long long total) {
    pageprogress(static_cast<double>(done), static_cast<double>(total));
}

// The program's run over the worker's file, named `name`, with --steps
// where `steps` is set.
PageRun runinworker(const std::string& name, bool steps) {
    PageRun run;
    char* errorBytes = nullptr;
    std::size_t errorSize = 0;
    std::FILE* input = fopencookie(nullptr, "r", cookie_io_functions_t{readinput, nullptr, nullptr, nullptr});
    ReportLines lines;
    std::FILE* output = fopencookie(&lines, "w", cookie_io_functions_t{nullptr, writeoutput, nullptr, nullptr});
    std::FILE* errors = open_memstream(&errorBytes, &errorSize);
    if (input == nullptr || output == nullptr || errors == nullptr) {
        for (std::FILE* stream : {input, output, errors}) {
            if (stream != nullptr) {
                std::fclose(stream);
            }
        }
        std::free(errorBytes);
        run.exitCode = fatalexit(FatalCase::OutOfMemory).exitCode;
        run.errors = fatalexit(FatalCase::OutOfMemory).format;
        return run;
    }
    ConversionSettings settings;
    settings.input = input;
    settings.steps = steps;
    settings.progress = {tellprogress, nullptr};
    run.exitCode = runconversion(name.c_str(), output, errors, settings);
    std::fclose(output);
    std::fclose(errors);
    run.errors.assign(errorBytes, errorSize);
    std::free(errorBytes);
    return run;
}

}  // namespace

EMSCRIPTEN_BINDINGS(postfix_page) {
    using namespace emscripten;
    value_object<PageSummary>("PageSummary")
        .field("result", &PageSummary::result)
        .field("error", &PageSummary::error)
        .field("empty", &PageSummary::empty)
        .field("end", &PageSummary::end)
        .field("position", &PageSummary::position)
        .field("stepCount", &PageSummary::stepCount)
        .field("rankCount", &PageSummary::rankCount)
        .field("verdict", &PageSummary::verdict)
        .field("letters", &PageSummary::letters)
        .field("hintKind", &PageSummary::hintKind)
        .field("hint", &PageSummary::hint)
        .field("apply", &PageSummary::apply);
    value_object<PageStep>("PageStep")
        .field("symbol", &PageStep::symbol)
        .field("position", &PageStep::position)
        .field("stack", &PageStep::stack)
        .field("output", &PageStep::output)
        .field("action", &PageStep::action)
        .field("why", &PageStep::why)
        .field("kind", &PageStep::kind);
    value_object<PageValue>("PageValue")
        .field("value", &PageValue::value)
        .field("error", &PageValue::error)
        .field("stepCount", &PageValue::stepCount)
        .field("stopCharacter", &PageValue::stopCharacter);
    value_object<PageValueStep>("PageValueStep")
        .field("character", &PageValueStep::character)
        .field("operation", &PageValueStep::operation)
        .field("left", &PageValueStep::left)
        .field("right", &PageValueStep::right)
        .field("value", &PageValueStep::value);
    value_object<PageRankStep>("PageRankStep")
        .field("character", &PageRankStep::character)
        .field("rank", &PageRankStep::rank);
    value_object<PageGuess>("PageGuess")
        .field("correct", &PageGuess::correct)
        .field("verdict", &PageGuess::verdict)
        .field("step", &PageGuess::step);
    value_object<PageRun>("PageRun").field("exitCode", &PageRun::exitCode).field("errors", &PageRun::errors);
    class_<PageConversion>("PageConversion")
        .function("summary", &summaryof)
        .function("step", &stepof)
        .function("rankStep", &rankstepof)
        .function("evaluate", &evaluatebox)
        .function("valueStep", &valuestepof)
        .function("valueStack", &valuestackof)
        .function("tree", &treeof)
        .function("focus", &focusform)
        .function("rankCount", &rankcountof)
        .function("stepTable", &steptableof)
        .function("checkGuess", &checkguess)
        .function("unclosed", &unclosedof);
    function("convert", &convertbox);
    function("runInWorker", &runinworker);
    function("exitMeaning", &exitmeaning);
    function("outOfMemory", &outofmemory);
    constant("LINE_STRIDE", LINE_STRIDE);
    constant("DRAWN_NODES", DRAWN_NODES);
    constant("SHOWN_CELL", SHOWN_CELL);
}
