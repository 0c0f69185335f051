#ifndef POSTFIX_TESTS_PROGRAM_RUN_H
#define POSTFIX_TESTS_PROGRAM_RUN_H

// Runs a program in a working directory of its own and collects what it
// wrote, how it ended and its peak resident memory. Support for the tests
// and the benchmarks; it uses the host's process interface.

#include <filesystem>
#include <string>
#include <vector>

#include "scratch.h"

struct ProgramRun {
    std::string standardOutput;
    std::string standardError;
    int exitCode;        // the exit status, or 128 + the signal that ended it
    long peakKibibytes;  // the peak resident memory, as the kernel counts it
};

std::string readbytes(const std::filesystem::path& path);
void writebytes(const std::filesystem::path& path, const std::string& bytes);

// The most that a program run here may write to one file, its standard
// output among them: far beyond any run of the tests and benchmarks.
inline constexpr unsigned long long LARGEST_OUTPUT = 1ULL << 30;

struct RunOptions {
    std::string standardInputPath;         // empty: nothing to read (/dev/null)
    std::string standardOutputPath;        // empty: a file beside the working directory
    unsigned long long addressSpace = 0;   // a limit in bytes for the program, 0 for none
    std::vector<std::string> environment;  // NAME=VALUE settings for the program alone
    bool errorsWithOutput = false;         // standard error into standard output's file, as 2>&1
};

// `command` is the program, found on the PATH unless it holds a slash,
// followed by its arguments; standard input is empty unless a file is
// named for it, standard output and error go to files beside
// `workingDirectory`. The peak memory that the
// kernel reports counts the pages the child shared with this process before
// it started the program, so a caller that measures it must stay small.
ProgramRun runprogram(const std::vector<std::string>& command, const std::filesystem::path& workingDirectory,
                      const RunOptions& options = {});

#endif
