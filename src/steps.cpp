// The step tables of --steps: recorders watching the converter and the rank
// walk of engine_core.h, and the layout of what they saw.

#include "steps.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine_core.h"

namespace {

// One row of the conversion table, its cells as they are shown.
struct StepRow {
    std::string character;
    std::string stack;   // bottom to top
    std::string output;  // the postfix output so far
    std::string action;  // what the converter did, in words
};

// How a character stands in the table's first column.
std::string shown(char character) {
    if (character == '\0') {
        return "end";
    }
    if (character == ' ') {
        return "blank";
    }
    if (character == '\t') {
        return "tab";
    }
    constexpr unsigned char DELETE = 0x7F;
    constexpr char DIGITS[] = "0123456789ABCDEF";
    constexpr unsigned HEX_DIGIT_BITS = 4;
    constexpr unsigned HEX_DIGIT_MASK = 0xF;
    const auto code = static_cast<unsigned char>(character);
    std::string text;
    if (code > ' ' && code < DELETE) {
        text += character;
    } else {
        text = std::string("0x") + DIGITS[code >> HEX_DIGIT_BITS] + DIGITS[code & HEX_DIGIT_MASK];
    }
    return text;
}

// Watches a conversion and keeps a row for each character handled.
struct StepRecorder {
    std::vector<StepRow> rows;
    const Stack* stack = nullptr;
    const char* outputStart = nullptr;
    char* const* outputEnd = nullptr;
    char current = '\0';  // the character of the open row
    bool open = false;
    std::string popped;  // sent to the output by pops in the open row, not yet told
    std::vector<std::string> actions;
    ConversionError failure = ConversionError::None;

    void start(const Stack* operators, const char* begin, char* const* end) {
        stack = operators;
        outputStart = begin;
        outputEnd = end;
    }
    void handle(char character) {
        close();
        open = true;
        current = character;
        rows.push_back({shown(character), "", "", ""});
    }
    void append(char character) {
        if (core::kindof(current) == core::TokenKind::Operand) {
            actions.emplace_back("to the output");
        } else {
            popped += character;
        }
    }
    void push(char character) {
        tellpops();
        actions.push_back(std::string("push ") + character);
    }
    void drop() {
        tellpops();
        actions.emplace_back("drop (");
    }
    void fail(ConversionError error) {
        tellpops();
        if (error == ConversionError::MissingOpening) {
            actions.emplace_back("no ( to pop");
        } else if (error == ConversionError::MissingClosing) {
            actions.emplace_back("pop a ( never closed");
        }
        failure = error;
    }
    void finish() {
        close();
    }
    void rank(char /*character*/, long long /*rank*/) {}

    void tellpops() {
        if (!popped.empty()) {
            actions.push_back("pop " + popped + " to the output");
            popped.clear();
        }
    }
    // Completes the open row with what the converter did and the stack and
    // output it left.
    void close() {
        if (!open) {
            return;
        }
        tellpops();
        StepRow& row = rows.back();
        for (const std::string& action : actions) {
            row.action += (row.action.empty() ? "" : ", ") + action;
        }
        if (failure != ConversionError::None) {
            row.action += (row.action.empty() ? "" : ": ") + std::string(errormessage(failure));
        } else if (row.action.empty()) {
            row.action = "nothing to pop";
        }
        for (const StackNode* node = stack->top; node != nullptr; node = node->next) {
            row.stack += node->value;
        }
        std::reverse(row.stack.begin(), row.stack.end());
        row.output.assign(outputStart, static_cast<std::size_t>(*outputEnd - outputStart));
        actions.clear();
        open = false;
    }
};

// Watches a rank walk: each character read and the rank after it.
struct RankRecorder {
    std::vector<std::pair<char, long long>> steps;

    void rank(char character, long long rank) {
        if (character != '\0') {
            steps.emplace_back(character, rank);
        }
    }
};

// The columns of the conversion table: the character's, then the stack's
// and the output's, as wide as their widest cell up to a bound, and the
// action's, which takes the rest of the line; each followed by the blanks
// between columns.
constexpr std::size_t CHARACTER_WIDTH = 5;
constexpr std::size_t WIDEST_STACK = 12;
constexpr std::size_t WIDEST_OUTPUT = 26;
constexpr std::size_t COLUMN_GAP = 2;
constexpr std::size_t INDENT = 1;  // every row begins with a blank
constexpr std::size_t NARROWEST_ACTION = 30;
static_assert(INDENT + CHARACTER_WIDTH + 1 + WIDEST_STACK + COLUMN_GAP + WIDEST_OUTPUT + COLUMN_GAP +
                  NARROWEST_ACTION <=
              STEP_TABLE_WIDTH);

struct Columns {
    std::size_t widths[4];
};

Columns columnsfor(const std::vector<StepRow>& rows, const StepRow& header) {
    std::size_t stack = header.stack.size();
    std::size_t output = header.output.size();
    for (const StepRow& row : rows) {
        stack = std::max(stack, row.stack.size());
        output = std::max(output, row.output.size());
    }
    stack = std::min(stack, WIDEST_STACK);
    output = std::min(output, WIDEST_OUTPUT);
    const std::size_t action =
        STEP_TABLE_WIDTH - (INDENT + CHARACTER_WIDTH + 1 + stack + COLUMN_GAP + output + COLUMN_GAP);
    return {{CHARACTER_WIDTH, stack, output, action}};
}

// The lines of one cell of `width`: the action wrapped at its blanks, the
// other cells, whose texts have none, cut every `width` characters. A word
// wider than the cell is cut too.
std::vector<std::string> celllines(const std::string& text, std::size_t width, bool byWords) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = byWords ? std::min(text.find(' ', at), text.size()) : text.size();
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        for (; word.size() > width; word.erase(0, width)) {
            lines.push_back(word.substr(0, width));
        }
        line += (line.empty() ? "" : " ") + word;
    }
    lines.push_back(line);
    return lines;
}

// Appends one row, over as many lines as its widest cell needs; each line
// begins with a line feed and a blank and ends without trailing blanks.
void writerow(std::string& table, const StepRow& row, const Columns& columns) {
    const std::string* cells[] = {&row.character, &row.stack, &row.output, &row.action};
    std::vector<std::string> lines[4];
    std::size_t height = 0;
    for (std::size_t column = 0; column < 4; ++column) {
        lines[column] = celllines(*cells[column], columns.widths[column], column == 3);
        height = std::max(height, lines[column].size());
    }
    for (std::size_t line = 0; line < height; ++line) {
        std::string text(INDENT, ' ');
        for (std::size_t column = 0; column < 4; ++column) {
            const std::string cell = line < lines[column].size() ? lines[column][line] : std::string();
            text += cell;
            text.append(columns.widths[column] - cell.size() + (column == 0 ? 1 : COLUMN_GAP), ' ');
        }
        text.erase(text.find_last_not_of(' ') + 1);
        table += '\n';
        table += text.empty() ? " " : text;
    }
}

// The rank walk of a converted form: the characters with their ranks,
// wrapped to the table's width, then the verdict.
void writerank(std::string& table, const char* postfix) {
    RankRecorder walk;
    const bool wellFormed = core::rankwalk(postfix, walk);
    std::string line = " rank:";
    for (const auto& [character, rank] : walk.steps) {
        std::string pair = "  " + std::string(1, character) + " " + std::to_string(rank);
        if (line.size() + pair.size() > STEP_TABLE_WIDTH) {
            table += '\n' + line;
            line = "      ";
        }
        line += pair;
    }
    table += '\n' + line;
    if (wellFormed) {
        table += "\n well formed: the rank ends at 1 and never falls to 0";
    } else if (walk.steps.empty()) {
        table += "\n NOT WELL-FORMED: the form is empty, of rank 0";
    } else if (walk.steps.back().second <= 0) {
        table += "\n NOT WELL-FORMED: the rank falls to " + std::to_string(walk.steps.back().second) +
                 " at character " + std::to_string(walk.steps.size()) + ", " + walk.steps.back().first;
    } else {
        table += "\n NOT WELL-FORMED: the rank ends at " + std::to_string(walk.steps.back().second) + ", not 1";
    }
}

}  // namespace

ConversionOutcome tabulateconversion(char* resultSlot, const char* expression, std::string& table) {
    StepRecorder recorder;
    const ConversionOutcome outcome = core::convertslot(resultSlot, expression, recorder);
    table.clear();
    const StepRow header{"char", "stack", "output", "action"};
    const Columns columns = columnsfor(recorder.rows, header);
    writerow(table, header, columns);
    for (const StepRow& row : recorder.rows) {
        writerow(table, row, columns);
    }
    if (outcome.error == ConversionError::None) {
        writerank(table, resultSlot);
    }
    return outcome;
}
