// The conversion run: the check of the fatal messages' formats, the one way
// out of a failed run, the count parser, and the run's steps: read the
// expressions, write the listing, write the report.

#include "run.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "conversion_steps.h"
#include "expression.h"
#include "expression_store.h"
#include "line_reader.h"
#include "report_writer.h"
#include "step_table.h"

namespace postfix {

namespace {

// True when the conversions of `format` are exactly those that `arguments`
// supplies, in order; checked for every fatal message when the program is
// built.
constexpr bool conversionsmatch(const char* format, FatalArguments arguments) {
    const std::string_view none[] = {""};
    const std::string_view file[] = {"%s", ""};
    const std::string_view fileAndLine[] = {"%s", "%lld", ""};
    const std::string_view* expected = arguments == FatalArguments::None   ? none
                                       : arguments == FatalArguments::File ? file
                                                                           : fileAndLine;
    for (const std::string_view text = format; const char& character : text) {
        if (character == '%') {
            const std::string_view rest = text.substr(static_cast<std::size_t>(&character - text.data()));
            if (expected->empty() || !rest.starts_with(*expected)) {
                return false;
            }
            ++expected;
        }
    }
    return expected->empty();
}

constexpr bool formatsmatch() {
    return std::all_of(std::begin(FATAL_EXITS), std::end(FATAL_EXITS),
                       [](const FatalExit& fatal) { return conversionsmatch(fatal.format, fatal.arguments); });
}
static_assert(formatsmatch(), "a fatal message's conversions differ from its arguments");

// The one way out of a failed run: delivers what the standard output still
// holds, then writes the message. Returns the exit code.
int endrun(ReportWriter& report, std::FILE* errors, FatalCase fatal, const char* inputPath, long long line = 0) {
    flushreport(report);
    const FatalExit& exit = fatalexit(fatal);
    switch (exit.arguments) {
        case FatalArguments::None:
            std::fputs(exit.format, errors);
            break;
        case FatalArguments::File:
            std::fprintf(errors, exit.format, inputPath);
            break;
        case FatalArguments::FileAndLine:
            std::fprintf(errors, exit.format, inputPath, line);
            break;
    }
    std::fflush(errors);
    return exit.exitCode;
}

// How reading the input file ended: the count, and the fatal case that ends
// the run, if any (for a missing line with its number).
struct Reading {
    int count = 0;
    std::optional<FatalCase> fatal;
    long long missingLine = 0;
};

// Tells `progress`, where it is set, that `done` units of the run's are done.
void tellprogress(const RunProgress& progress, long long done, int count) {
    if (progress.tell != nullptr) {
        progress.tell(progress.context, done, 3LL * count);
    }
}

// Opens the file into `input` and reads the count line and the expression
// lines it announces into `expressions`; nothing after them.
Reading readexpressions(const char* inputPath, const ConversionSettings& settings, InputFile& input,
                        ExpressionStore& expressions) {
    Reading reading;
    if (settings.input == nullptr) {
        input = openinput(inputPath);
    }
    if (input.file == nullptr) {
        reading.fatal = input.outOfMemory ? FatalCase::OutOfMemory : FatalCase::OpenFailed;
        return reading;
    }
    char lineBuffer[LINE_CAPACITY];
    const char* countLine = mfgets(lineBuffer, LINE_CAPACITY, &input);
    if (countLine == nullptr) {
        reading.fatal = FatalCase::CountLineUnreadable;
        return reading;
    }
    reading.count = parsecount(countLine);
    // The lines in spans of PROGRESS_STEP, with the progress told after each.
    for (int spanStart = 0; spanStart < reading.count;) {
        const int spanEnd = reading.count - spanStart > PROGRESS_STEP ? spanStart + PROGRESS_STEP : reading.count;
        for (int index = spanStart; index < spanEnd; ++index) {
            std::size_t length = 0;
            const char* line = readcleaned(lineBuffer, LINE_CAPACITY, &input, &length);
            if (line == nullptr) {
                reading.fatal = FatalCase::ExpressionLineMissing;
                // 64 bits: the count line is line 1, so the number may pass INT_MAX.
                reading.missingLine = static_cast<long long>(index) + 2;
                return reading;
            }
            storeexpression(expressions, line, length);
        }
        spanStart = spanEnd;
        tellprogress(settings.progress, spanEnd, reading.count);
    }
    return reading;
}

// "Read N input strings:" and every expression as stored.
void writelisting(ReportWriter& report, int count, const ExpressionStore& expressions) {
    writetext(report, "Read ");
    writenumber(report, count);
    writetext(report, " input strings:");
    IndexText index = firstindex();
    visitexpressions(expressions, [&report, &index](const char* expression, std::size_t length) {
        writeentry(report, index, expression, length);
        return !report.failed;
    });
}

// Kept out of its caller: the optimiser then spends its inlining on the
// loop itself (kept apart: 117.0 -> 115.4 instructions a byte on the dense
// profile, 109.1 -> 107.1 on the realistic one).
#if defined(_MSC_VER)
#define POSTFIX_APART __declspec(noinline)
#else
#define POSTFIX_APART __attribute__((noinline))
#endif

// The header and, for each expression, its postfix form, with the suffix
// where the form fails the rank test, or the converter's message; with
// `Steps`, under each the table of how it came about, from the steps that
// the engine records as it converts. A template, so that the run without
// --steps is the plain loop. The progress is told every PROGRESS_STEP
// expressions and at the end.
template <bool Steps>
POSTFIX_APART void writeresults(ReportWriter& report, const ExpressionStore& expressions, int count,
                                const RunProgress& progress) {
    writetext(report, REPORT_HEADER);
    IndexText index = firstindex();
    [[maybe_unused]] char resultSlot[LINE_CAPACITY];
    [[maybe_unused]] std::string table;
    long long done = 2LL * count;
    int untilTold = PROGRESS_STEP;
    visitexpressions(expressions, [&](const char* expression, std::size_t length) {
        // A failure's line is never marked, whatever its message would give
        // under the rank test.
        if constexpr (Steps) {
            const ConversionSteps steps = convertsteps(std::string_view(expression, length));
            const ResultLine line = resultline(steps.conversion);
            writeentry(report, index, line.shown.data(), line.shown.size(), line.suffix);
            tabulatesteps(steps, table);
            writetext(report, table);
        } else {
            resultSlot[0] = '\0';
            const ResultLine line = resultline(resultSlot, convertinfix(resultSlot, expression));
            writeentry(report, index, line.shown.data(), line.shown.size(), line.suffix);
        }
        if (--untilTold == 0) {
            untilTold = PROGRESS_STEP;
            tellprogress(progress, done += PROGRESS_STEP, count);
        }
        return !report.failed;
    });
    tellprogress(progress, 3LL * count, count);
}

// The run's steps. `input` belongs to the caller, which closes it on every
// path.
int runphases(const char* inputPath, InputFile& input, ReportWriter& report, std::FILE* errors,
              const ConversionSettings& settings) {
    writetext(report, BANNER);
    ExpressionStore expressions;
    const Reading reading = readexpressions(inputPath, settings, input, expressions);
    if (reading.fatal.has_value()) {
        return endrun(report, errors, *reading.fatal, inputPath, reading.missingLine);
    }
    closeinput(input);
    writelisting(report, reading.count, expressions);
    tellprogress(settings.progress, 2LL * reading.count, reading.count);
    if (settings.steps) {
        writeresults<true>(report, expressions, reading.count, settings.progress);
    } else {
        writeresults<false>(report, expressions, reading.count, settings.progress);
    }
    flushreport(report);
    if (!report.failed) {
        return 0;
    }
    return endrun(report, errors, report.outOfMemory ? FatalCase::OutOfMemory : FatalCase::WriteFailed, inputPath);
}

}  // namespace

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

int runconversion(const char* inputPath, std::FILE* output, std::FILE* errors, const ConversionSettings& settings) {
    ReportWriter report;
    report.stream = output;
    InputFile input;
    int exitCode = 0;
    try {
        // A stream given to read is the record's from here, closed below on
        // every path, or by attachinput itself where it finds no memory.
        if (settings.input != nullptr) {
            input = attachinput(settings.input);
        }
        report = openreport(output);
        exitCode = runphases(inputPath, input, report, errors, settings);
    } catch (const std::bad_alloc&) {
        // Storage could not be had: the output buffer, the input block, the
        // expressions or a stack node. Without even the output buffer, the
        // banner goes to the stream directly, as every fatal case shows it.
        if (report.buffer == nullptr) {
            std::fputs(BANNER, output);
        }
        exitCode = endrun(report, errors, FatalCase::OutOfMemory, inputPath);
    }
    closeinput(input);
    return exitCode;
}

}  // namespace postfix
