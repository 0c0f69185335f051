#ifndef POSTFIX_RUN_H
#define POSTFIX_RUN_H

// The conversion run: reads the input file, lists its expressions and
// reports the postfix form of each, or the message naming its first error.
// Its data flows one way: line reader -> expression store -> report writer,
// with the expression engine converting each stored expression on its way to
// the report.

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "conversion_result.h"

namespace postfix {

inline constexpr char INPUT_FILE_NAME[] = "infix.txt";

inline constexpr char BANNER[] =
    "\n=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+\n"
    "       Velmorn Postfix Generator || Drellisk\n"
    "       Reads infix.txt and writes every expression in postfix form\n"
    "=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+\n"
    "\n";
inline constexpr char REPORT_HEADER[] = "\nInfix to Postfix Conversion Results:";

// The ways a run ends early, each with its exit code and the message it
// writes on the standard error stream. A message is a format whose
// conversions are exactly its `arguments`: "%s" for the input file's name,
// then "%lld" for the number of the first missing line, counted from 1.
enum class FatalCase { OpenFailed, CountLineUnreadable, ExpressionLineMissing, WriteFailed, OutOfMemory };

enum class FatalArguments { None, File, FileAndLine };

struct FatalExit {
    int exitCode;
    const char* format;
    FatalArguments arguments;
    const char* summary;  // when it happens, for the usage text
};

// When a run ends with 0, for the usage text.
inline constexpr char COMPLETED_SUMMARY[] = "the run completed, however many expressions were invalid";

inline constexpr FatalExit FATAL_EXITS[] = {
    {100, "\nFATAL ERROR!\nFailed to open '%s'. ", FatalArguments::File,
     "the input file is missing, may not be read, or is a folder"},
    {101, "\nFATAL ERROR!\nCould not read line 1 of the input file '%s'.", FatalArguments::File,
     "the input file is empty, or reading it fails"},
    {102, "\nFATAL ERROR!\nSome data from the input file '%s' is missing at line %lld.", FatalArguments::FileAndLine,
     "the input file ends before the expressions that its count announces"},
    {103, "\nFATAL ERROR!\nCould not write the results to the standard output.", FatalArguments::None,
     "the results could not be written"},
    {104, "\nFATAL ERROR!\nOut of memory.", FatalArguments::None, "memory ran out"},
};

static_assert(sizeof FATAL_EXITS / sizeof FATAL_EXITS[0] == static_cast<std::size_t>(FatalCase::OutOfMemory) + 1);

constexpr const FatalExit& fatalexit(FatalCase fatal) {
    return FATAL_EXITS[static_cast<int>(fatal)];
}

// Takes the count N from a cleaned count line by the rules of atoi: white
// space, an optional sign, the longest run of digits; 0 without digits. A
// count beyond the signed 32-bit range is clamped to it.
int parsecount(const char* countLine);

// Where a run tells how far it has come: `done` of `total` units, three
// for each expression (read, listed, converted), every PROGRESS_STEP
// expressions and at the end of each of the three.
struct RunProgress {
    void (*tell)(void* context, long long done, long long total) = nullptr;
    void* context = nullptr;
};

inline constexpr int PROGRESS_STEP = 4096;

// How a run reads and what it shows besides the report.
struct ConversionSettings {
    std::FILE* input = nullptr;  // a stream to read in place of opening the input
                                 // path, which then only names it; the run closes it
    bool steps = false;          // under each result, the table of how it came about
    RunProgress progress;        // told how far the run has come, where set
};

// The whole run over the file at `inputPath`, which the messages name as
// given: the banner, the listing and the report on `output`, a fatal
// message, if any, on `errors`. Returns the exit code: 0 for a completed
// run, else that of the fatal case. Everything the run opens or allocates
// is released before it returns.
int runconversion(const char* inputPath, std::FILE* output, std::FILE* errors, const ConversionSettings& settings = {});

}  // namespace postfix

#endif
