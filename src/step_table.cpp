// The --steps table: the steps of each conversion and its rank walk, as the
// engine gives them to every reader, laid out in columns.

#include "step_table.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace postfix {

namespace {

// The columns of the conversion table: the symbol's, then the stack's
// and the output's, as wide as their widest cell up to a bound, and the
// action's, which takes the rest of the line; each followed by the blanks
// between columns.
constexpr std::size_t SYMBOL_WIDTH = 6;
constexpr std::size_t WIDEST_STACK = 12;
constexpr std::size_t WIDEST_OUTPUT = 26;
constexpr std::size_t COLUMN_GAP = 2;
constexpr std::size_t INDENT = 1;  // every row begins with a blank
constexpr std::string_view CONTINUED = "...";
constexpr std::size_t NARROWEST_ACTION = 28;
static_assert(INDENT + SYMBOL_WIDTH + COLUMN_GAP + WIDEST_STACK + COLUMN_GAP + WIDEST_OUTPUT + COLUMN_GAP +
                  NARROWEST_ACTION <=
              STEP_TABLE_WIDTH);

struct Columns {
    std::size_t widths[4];
};

// The four cells of a row: symbol, stack, output, action.
struct RowCells {
    std::string texts[4];
};

RowCells rowcells(const ConversionSteps& record, std::size_t index) {
    return {{stepsymbol(record, index), stepstack(record, index), std::string(stepoutput(record, index)),
             stepaction(record, index)}};
}

Columns columnsfor(const ConversionSteps& record, const RowCells& header, std::size_t rows) {
    std::size_t stack = header.texts[1].size();
    std::size_t output = header.texts[2].size();
    for (std::size_t index = 0; index < rows; ++index) {
        stack = std::max(stack, stepstack(record, index).size());
        output = std::max(output, record.steps[index].outputLength);
    }
    stack = std::min(stack, WIDEST_STACK);
    output = std::min(output, WIDEST_OUTPUT);
    const std::size_t action =
        STEP_TABLE_WIDTH - (INDENT + SYMBOL_WIDTH + COLUMN_GAP + stack + COLUMN_GAP + output + COLUMN_GAP);
    return {{SYMBOL_WIDTH, stack, output, action}};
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
void writerow(std::string& table, const RowCells& row, const Columns& columns) {
    std::vector<std::string> lines[4];
    std::size_t height = 0;
    for (std::size_t column = 0; column < 4; ++column) {
        lines[column] = celllines(row.texts[column], columns.widths[column], column == 3);
        height = std::max(height, lines[column].size());
    }
    for (std::size_t line = 0; line < height; ++line) {
        std::string text(INDENT, ' ');
        for (std::size_t column = 0; column < 4; ++column) {
            // A row's later lines show CONTINUED where a symbol would stand,
            // which no symbol is.
            const std::string cell = line < lines[column].size() ? lines[column][line]
                                     : column == 0               ? std::string(CONTINUED)
                                                                 : std::string();
            text += cell;
            text.append(columns.widths[column] - cell.size() + COLUMN_GAP, ' ');
        }
        text.erase(text.find_last_not_of(' ') + 1);
        table += '\n';
        table += text.empty() ? " " : text;
    }
}

// The rank walk of a converted form: the characters with their ranks,
// wrapped to the table's width, then the verdict.
void writerank(std::string& table, const ConversionSteps& record) {
    std::string line = " rank:";
    for (const RankStep& step : record.rank) {
        std::string pair = "  " + std::string(1, step.character) + " " + std::to_string(step.rank);
        if (line.size() + pair.size() > STEP_TABLE_WIDTH) {
            table += '\n' + line;
            line = "      ";
        }
        line += pair;
    }
    table += '\n' + line;
    table += "\n " + rankverdict(record);
}

}  // namespace

void tabulatesteps(const ConversionSteps& steps, std::string& table, std::size_t rows) {
    table.clear();
    const std::size_t shown = std::min(rows, steps.steps.size());
    const RowCells header{{"symbol", "stack", "output", "action"}};
    const Columns columns = columnsfor(steps, header, shown);
    writerow(table, header, columns);
    for (std::size_t index = 0; index < shown; ++index) {
        writerow(table, rowcells(steps, index), columns);
    }
    if (shown == steps.steps.size() && steps.conversion.error == ConversionError::None) {
        writerank(table, steps);
    }
}

}  // namespace postfix
