#include "run.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <string_view>

#include "expression.h"

namespace {

constexpr std::size_t INPUT_BLOCK_SIZE = std::size_t{1} << 16;
constexpr std::size_t EXPRESSION_CHUNK_SIZE = std::size_t{1} << 20;
constexpr std::size_t REPORT_FLUSH_SIZE = std::size_t{1} << 16;

bool istrimmed(char character) {
    return character == '\n' || character == '\t' || character == ' ';
}

// Takes the next block of the file; false at its end or after a read error.
bool refill(InputFile& input) {
    input.position = 0;
    input.length = 0;
    if (input.failed) {
        return false;
    }
    input.length = std::fread(input.block.get(), 1, INPUT_BLOCK_SIZE, input.file);
    if (input.length == 0) {
        input.failed = std::ferror(input.file) != 0;
        return false;
    }
    return true;
}

// The bounded line read: bytes up to and including the first line feed, at
// most `limit` of them, with each carriage return that a line feed follows
// taken as that line feed alone. Returns how many bytes went to `buffer`.
std::size_t readline(char* buffer, std::size_t limit, InputFile& input) {
    std::size_t taken = 0;
    while (taken < limit) {
        if (input.position == input.length && !refill(input)) {
            break;
        }
        const char* next = input.block.get() + input.position;
        const std::size_t available = std::min(limit - taken, input.length - input.position);
        const auto* lineFeed = static_cast<const char*>(std::memchr(next, '\n', available));
        std::size_t span = lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - next) + 1 : available;
        const auto* carriageReturn = static_cast<const char*>(std::memchr(next, '\r', span));
        if (carriageReturn == nullptr) {
            std::memcpy(buffer + taken, next, span);
            taken += span;
            input.position += span;
            if (lineFeed != nullptr) {
                break;
            }
            continue;
        }
        span = static_cast<std::size_t>(carriageReturn - next);
        std::memcpy(buffer + taken, next, span);
        taken += span;
        input.position += span + 1;
        if (input.position == input.length) {
            refill(input);
        }
        if (input.position < input.length && input.block[input.position] == '\n') {
            ++input.position;
            buffer[taken++] = '\n';
            break;
        }
        buffer[taken++] = '\r';
    }
    return taken;
}

void flushreport(ReportWriter& report) {
    if (!report.pending.empty() &&
        std::fwrite(report.pending.data(), 1, report.pending.size(), report.stream) != report.pending.size()) {
        report.failed = true;
    }
    report.pending.clear();
    if (std::fflush(report.stream) != 0 || std::ferror(report.stream) != 0) {
        report.failed = true;
    }
}

void writetext(ReportWriter& report, std::string_view text) {
    report.pending.append(text);
    if (report.pending.size() >= REPORT_FLUSH_SIZE) {
        flushreport(report);
    }
}

void writenumber(ReportWriter& report, long long number) {
    char digits[24];
    const auto converted = std::to_chars(digits, digits + sizeof digits, number);
    writetext(report, std::string_view(digits, static_cast<std::size_t>(converted.ptr - digits)));
}

// One listing or report line: a line feed, the index, " - " and the text.
void writeentry(ReportWriter& report, int index, const char* text) {
    writetext(report, "\n");
    writenumber(report, index);
    writetext(report, " - ");
    writetext(report, text);
}

// Visits the stored expressions in order while `visit`, given the index and
// the text, returns true.
template <typename Visit>
void foreachexpression(const ExpressionList& list, Visit visit) {
    int index = 0;
    for (const std::string& chunk : list.chunks) {
        for (std::size_t offset = 0; offset < chunk.size(); ++index) {
            const char* expression = chunk.data() + offset;
            if (!visit(index, expression)) {
                return;
            }
            offset += std::strlen(expression) + 1;
        }
    }
}

// Delivers what the standard output still holds, then the message.
int endfatal(ReportWriter& report, std::FILE* errors, int exitCode, const char* format, const char* inputPath,
             long long lineNumber = 0) {
    flushreport(report);
    std::fprintf(errors, format, inputPath, lineNumber);
    std::fflush(errors);
    return exitCode;
}

}  // namespace

InputFile openinputfile(const char* path) {
    // The block comes first, so that a file once opened is always held.
    std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(INPUT_BLOCK_SIZE);
    return InputFile{std::fopen(path, "rb"), std::move(block), 0, 0, false};
}

InputFile attachinputfile(std::FILE* file) {
    return InputFile{file, std::make_unique_for_overwrite<char[]>(INPUT_BLOCK_SIZE), 0, 0, false};
}

void closeinputfile(InputFile& input) {
    if (input.file != nullptr) {
        std::fclose(input.file);
        input.file = nullptr;
    }
    input.block.reset();
}

char* smallcaps(char* text) {
    for (char* character = text; *character != '\0'; ++character) {
        if (*character >= 'A' && *character <= 'Z') {
            *character = static_cast<char>(*character + ('a' - 'A'));
        }
    }
    return text;
}

char* mfgets(char* buffer, int size, InputFile* input) {
    if (size < 2) {
        return nullptr;
    }
    const std::size_t taken = readline(buffer, static_cast<std::size_t>(size) - 1, *input);
    if (taken == 0 || input->failed) {
        return nullptr;
    }
    buffer[taken] = '\0';

    // A zero byte inside the line ends the string.
    const auto* zero = static_cast<const char*>(std::memchr(buffer, '\0', taken));
    char* start = buffer;
    char* stop = zero != nullptr ? buffer + (zero - buffer) : buffer + taken;
    while (start < stop && istrimmed(*start)) {
        ++start;
    }
    while (stop > start && istrimmed(stop[-1])) {
        *--stop = '\0';
    }
    return smallcaps(start);
}

int parsecount(const char* countLine) {
    const char* character = countLine;
    while (*character == ' ' || (*character >= '\t' && *character <= '\r')) {
        ++character;
    }
    const bool negative = *character == '-';
    if (*character == '+' || *character == '-') {
        ++character;
    }
    // The magnitude stops growing at the first value outside the range, so
    // the sum never overflows however many digits follow.
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long magnitude = 0;
    for (; *character >= '0' && *character <= '9'; ++character) {
        magnitude = std::min(limit, magnitude * 10 + (*character - '0'));
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

void appendexpression(ExpressionList& list, const char* expression) {
    const std::size_t length = std::strlen(expression);
    if (list.chunks.empty() || list.chunks.back().capacity() - list.chunks.back().size() < length + 1) {
        list.chunks.emplace_back();
        list.chunks.back().reserve(std::max(EXPRESSION_CHUNK_SIZE, length + 1));
    }
    std::string& chunk = list.chunks.back();
    chunk.append(expression, length);
    chunk.push_back('\0');
}

namespace {

// Banner, count, expression lines, listing and report, as one pass over the
// input file; returns the exit code. `input` belongs to the caller, which
// closes it on every path.
int convertinput(const char* inputPath, InputFile& input, ReportWriter& report, std::FILE* errors) {
    writetext(report, BANNER);

    input = openinputfile(inputPath);
    if (input.file == nullptr) {
        return endfatal(report, errors, EXIT_OPEN_FAILED, FATAL_OPEN_FAILED, inputPath);
    }

    char lineBuffer[LINE_CAPACITY];
    const char* countLine = mfgets(lineBuffer, LINE_CAPACITY, &input);
    if (countLine == nullptr) {
        return endfatal(report, errors, EXIT_COUNT_LINE_UNREADABLE, FATAL_COUNT_LINE_UNREADABLE, inputPath);
    }
    const int count = parsecount(countLine);

    ExpressionList expressionList;
    for (int index = 0; index < count; ++index) {
        const char* line = mfgets(lineBuffer, LINE_CAPACITY, &input);
        if (line == nullptr) {
            return endfatal(report, errors, EXIT_EXPRESSION_LINE_MISSING, FATAL_EXPRESSION_LINE_MISSING, inputPath,
                            static_cast<long long>(index) + 2);
        }
        appendexpression(expressionList, line);
    }
    closeinputfile(input);

    writetext(report, "Read ");
    writenumber(report, count);
    writetext(report, " input strings:");
    foreachexpression(expressionList, [&report](int index, const char* expression) {
        writeentry(report, index, expression);
        return !report.failed;
    });

    writetext(report, REPORT_HEADER);
    char resultSlot[LINE_CAPACITY];
    foreachexpression(expressionList, [&report, &resultSlot](int index, const char* expression) {
        resultSlot[0] = '\0';
        const bool converted = reversepolish(resultSlot, expression) != nullptr;
        writeentry(report, index, resultSlot);
        if (converted && !findrank(resultSlot)) {
            writetext(report, NOT_WELL_FORMED_SUFFIX);
        }
        return !report.failed;
    });

    flushreport(report);
    return report.failed ? endfatal(report, errors, EXIT_WRITE_FAILED, FATAL_WRITE_FAILED, inputPath) : 0;
}

}  // namespace

int runconversion(const char* inputPath, std::FILE* output, std::FILE* errors) {
    ReportWriter report{output, {}, false};
    InputFile input{};
    int exitCode = 0;
    try {
        report.pending.reserve(REPORT_FLUSH_SIZE + LINE_CAPACITY + sizeof REPORT_HEADER + sizeof BANNER);
        exitCode = convertinput(inputPath, input, report, errors);
    } catch (const std::bad_alloc&) {
        // Storage for the expressions or a stack node could not be had.
        exitCode = endfatal(report, errors, EXIT_OUT_OF_MEMORY, FATAL_OUT_OF_MEMORY, inputPath);
    }
    closeinputfile(input);
    return exitCode;
}
