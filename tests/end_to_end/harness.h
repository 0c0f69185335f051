#ifndef POSTFIX_END_TO_END_HARNESS_H
#define POSTFIX_END_TO_END_HARNESS_H

// The end-to-end suite's harness: the built program run in a fresh folder,
// its standard output, standard error and exit code kept for the tests to
// compare byte for byte, through a launcher where one is given (Wine).
//
// Options of the suite, after the GoogleTest ones:
//   --program=PATH      the program to run (default: the one just built)
//   --launcher=PATH     a program that runs it, such as an emulator; may be
//                       given more than once, outermost first
//   --text-mode-output  the program's streams write each line feed as a
//                       carriage return and a line feed; undo exactly that
//   --environment=NAME=VALUE  a variable set for every run of the program

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "program_run.h"

namespace postfix {

extern const std::string BANNER;
// The report of the fixture sample.txt after the banner.
extern const std::string SAMPLE_REPORT;
// What ends the line of a mistake on the command line.
extern const std::string TRY_HELP;

// The bytes of the fixture file `name`.
std::string fixture(const std::string& name);

// True where the program runs through a launcher, such as Wine.
bool throughlauncher();

// Runs the program in a fresh working directory that `prepare` fills.
ProgramRun runprepared(const std::function<void(const std::filesystem::path&)>& prepare, const RunOptions& options = {},
                       const std::vector<std::string>& commandPrefix = {},
                       const std::vector<std::string>& arguments = {});

// Runs the program with `input` as "infix.txt" (no file when absent).
ProgramRun runwith(const std::optional<std::string>& input, const RunOptions& options = {});

// Runs the program with `arguments` in a folder holding `files`, with
// `standardInput`, where given, to read.
ProgramRun runarguments(const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& files = {},
                        const std::optional<std::string>& standardInput = std::nullopt);

}  // namespace postfix

#endif
