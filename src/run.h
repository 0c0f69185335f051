#ifndef POSTFIX_RUN_H
#define POSTFIX_RUN_H

// The conversion run: reads "infix.txt", lists its expressions and reports
// the postfix form of each, or the message naming its first error.
//
//   runconversion   the whole run over one input file; returns the exit code.
//   mfgets          reads one line into the caller's buffer and cleans it:
//                   blanks, tabs and line feeds cut off both ends, A to Z
//                   lower-cased, at most `size` - 1 characters a read.
//   smallcaps       lower-cases A to Z in place.
//   parsecount      the count N of a cleaned count line, by the rules of
//                   atoi, clamped to the signed 32-bit range.
//
// Records:
//   InputFile       the input file with a block buffer of its own. It is
//                   opened in binary mode on every platform and the reader
//                   turns each carriage return followed by a line feed into
//                   one line feed itself, so a file reads alike everywhere,
//                   whichever line ends it was written with.
//   ExpressionList  the cleaned expressions in file order, each stored
//                   zero-terminated, packed into large chunks that are added
//                   as lines arrive.
//   ReportWriter    output gathered in memory and written in large pieces;
//                   `failed` records a write to the stream that went wrong.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

inline constexpr char INPUT_FILE_NAME[] = "infix.txt";

inline constexpr int EXIT_OPEN_FAILED = 100;
inline constexpr int EXIT_COUNT_LINE_UNREADABLE = 101;
inline constexpr int EXIT_EXPRESSION_LINE_MISSING = 102;
inline constexpr int EXIT_WRITE_FAILED = 103;
inline constexpr int EXIT_OUT_OF_MEMORY = 104;

// Formats for the standard error stream: the input file's name, and for the
// last one the number of the first missing line, counted from 1.
inline constexpr char FATAL_OPEN_FAILED[] = "\nFATAL ERROR!\nFailed to open '%s'. ";
inline constexpr char FATAL_COUNT_LINE_UNREADABLE[] = "\nFATAL ERROR!\nCould not read line 1 of the input file '%s'.";
inline constexpr char FATAL_EXPRESSION_LINE_MISSING[] =
    "\nFATAL ERROR!\nSome data from the input file '%s' is missing at line %lld.";
inline constexpr char FATAL_WRITE_FAILED[] = "\nFATAL ERROR!\nCould not write the results to the standard output.";
inline constexpr char FATAL_OUT_OF_MEMORY[] = "\nFATAL ERROR!\nOut of memory.";

inline constexpr char BANNER[] =
    "\n=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+\n"
    "       Velmorn Postfix Generator || Drellisk\n"
    "       Reads infix.txt and writes every expression in postfix form\n"
    "=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+\n"
    "\n";
inline constexpr char REPORT_HEADER[] = "\nInfix to Postfix Conversion Results:";
inline constexpr char NOT_WELL_FORMED_SUFFIX[] = " ... NOT WELL-FORMED";

struct InputFile {
    std::FILE* file;  // null when the file could not be opened
    std::unique_ptr<char[]> block;
    std::size_t position;  // next unread byte of the block
    std::size_t length;    // bytes held in the block
    bool failed;           // a read error occurred; every later read fails
};

struct ExpressionList {
    std::vector<std::string> chunks;
};

struct ReportWriter {
    std::FILE* stream;
    std::unique_ptr<char[]> buffer;
    std::size_t used;  // bytes gathered in the buffer, not yet written
    bool failed;
};

InputFile openinputfile(const char* path);
InputFile attachinputfile(std::FILE* file);
void closeinputfile(InputFile& input);

char* smallcaps(char* text);

// Returns a pointer into `buffer` at the cleaned line, or null when not a
// single byte could be read (end of the file, or a read error).
char* mfgets(char* buffer, int size, InputFile* input);

int parsecount(const char* countLine);

void appendexpression(ExpressionList& list, const char* expression);

int runconversion(const char* inputPath, std::FILE* output, std::FILE* errors);

#endif
