#include "run.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

#include "expression.h"

namespace {

constexpr std::size_t INPUT_BLOCK_SIZE = std::size_t{1} << 16;
constexpr std::size_t EXPRESSION_CHUNK_SIZE = std::size_t{1} << 20;
constexpr std::size_t REPORT_BUFFER_SIZE = std::size_t{1} << 16;

// The running index of the listing and of the report, kept as decimal text
// and counted up in place, so that no line needs a number formatted.
constexpr std::size_t INDEX_ROOM = 16;  // the ten digits of any index, and more

struct IndexText {
    char digits[INDEX_ROOM];
    std::size_t start;  // the text is digits[start] up to the end
};

IndexText firstindex() {
    IndexText index{};
    index.start = sizeof index.digits - 1;
    index.digits[index.start] = '0';
    return index;
}

void advanceindex(IndexText& index) {
    for (std::size_t place = sizeof index.digits - 1;; --place) {
        if (index.digits[place] != '9') {
            ++index.digits[place];
            return;
        }
        index.digits[place] = '0';
        if (place == index.start) {
            index.digits[--index.start] = '1';
            return;
        }
    }
}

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
    if (report.used != 0 && std::fwrite(report.buffer.get(), 1, report.used, report.stream) != report.used) {
        report.failed = true;
    }
    report.used = 0;
    if (std::fflush(report.stream) != 0 || std::ferror(report.stream) != 0) {
        report.failed = true;
    }
}

// Room for `length` more bytes at the end of the gathered output.
char* reserveoutput(ReportWriter& report, std::size_t length) {
    if (report.used + length > REPORT_BUFFER_SIZE) {
        flushreport(report);
    }
    return report.buffer.get() + report.used;
}

void writetext(ReportWriter& report, std::string_view text) {
    char* place = reserveoutput(report, text.size());
    std::memcpy(place, text.data(), text.size());
    report.used += text.size();
}

void writenumber(ReportWriter& report, long long number) {
    constexpr std::size_t LONGEST_NUMBER = 20;  // "-9223372036854775808"
    char* place = reserveoutput(report, LONGEST_NUMBER);
    report.used += static_cast<std::size_t>(std::to_chars(place, place + LONGEST_NUMBER, number).ptr - place);
}

// One listing or report line: a line feed, the index, " - ", the text and
// the suffix, if any, all written in place; then the index moves on.
void writeentry(ReportWriter& report, IndexText& index, const char* text, std::size_t length,
                std::string_view suffix = {}) {
    const std::size_t digits = sizeof index.digits - index.start;
    char* place = reserveoutput(report, 4 + digits + length + suffix.size());
    char* next = place;
    *next++ = '\n';
    std::memcpy(next, index.digits + index.start, digits);
    next += digits;
    std::memcpy(next, " - ", 3);  // NOLINT(bugprone-not-null-terminated-result): output bytes, not a string
    std::memcpy(next + 3, text, length);
    next += 3 + length;
    if (!suffix.empty()) {
        std::memcpy(next, suffix.data(), suffix.size());
        next += suffix.size();
    }
    report.used += static_cast<std::size_t>(next - place);
    advanceindex(index);
}

// Visits the stored expressions in order while `visit`, given the text and
// its length, returns true.
template <typename Visit>
void foreachexpression(const ExpressionList& list, Visit visit) {
    for (const std::string& chunk : list.chunks) {
        for (std::size_t offset = 0; offset < chunk.size();) {
            const char* expression = chunk.data() + offset;
            const std::size_t length = std::strlen(expression);
            if (!visit(expression, length)) {
                return;
            }
            offset += length + 1;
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

// Eight bytes at a time: a byte is a capital when its low seven bits lie in
// 65..90 and its top bit is clear; adding 32 is then setting bit 5.
char* smallcaps(char* text) {
    constexpr std::size_t WORD = sizeof(std::uint64_t);
    constexpr std::uint64_t ONES = 0x0101010101010101ULL;
    constexpr std::uint64_t TOP_BITS = 0x8080808080808080ULL;
    const std::size_t length = std::strlen(text);
    char* character = text;
    for (char* const wordsEnd = text + length - length % WORD; character != wordsEnd; character += WORD) {
        std::uint64_t word;
        std::memcpy(&word, character, WORD);
        const std::uint64_t low = word & ~TOP_BITS;
        const std::uint64_t fromA = low + (0x80 - 'A') * ONES;
        const std::uint64_t beyondZ = low + (0x80 - 'Z' - 1) * ONES;
        word |= ((fromA ^ beyondZ) & ~word & TOP_BITS) >> 2;
        std::memcpy(character, &word, WORD);
    }
    for (char* const end = text + length; character != end; ++character) {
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
    IndexText listingIndex = firstindex();
    foreachexpression(expressionList, [&report, &listingIndex](const char* expression, std::size_t length) {
        writeentry(report, listingIndex, expression, length);
        return !report.failed;
    });

    writetext(report, REPORT_HEADER);
    IndexText reportIndex = firstindex();
    char resultSlot[LINE_CAPACITY];
    foreachexpression(expressionList, [&report, &reportIndex, &resultSlot](const char* expression, std::size_t) {
        resultSlot[0] = '\0';
        const bool converted = reversepolish(resultSlot, expression) != nullptr;
        const bool wellFormed = !converted || findrank(resultSlot);
        writeentry(report, reportIndex, resultSlot, std::strlen(resultSlot),
                   wellFormed ? std::string_view() : std::string_view(NOT_WELL_FORMED_SUFFIX));
        return !report.failed;
    });

    flushreport(report);
    return report.failed ? endfatal(report, errors, EXIT_WRITE_FAILED, FATAL_WRITE_FAILED, inputPath) : 0;
}

}  // namespace

int runconversion(const char* inputPath, std::FILE* output, std::FILE* errors) {
    ReportWriter report{output, nullptr, 0, false};
    InputFile input{};
    int exitCode = 0;
    try {
        report.buffer = std::make_unique_for_overwrite<char[]>(REPORT_BUFFER_SIZE);
        exitCode = convertinput(inputPath, input, report, errors);
    } catch (const std::bad_alloc&) {
        // Storage for the expressions or a stack node could not be had.
        exitCode = endfatal(report, errors, EXIT_OUT_OF_MEMORY, FATAL_OUT_OF_MEMORY, inputPath);
    }
    closeinputfile(input);
    return exitCode;
}
