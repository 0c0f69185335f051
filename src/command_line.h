#ifndef POSTFIX_COMMAND_LINE_H
#define POSTFIX_COMMAND_LINE_H

// The command line: what the arguments ask for, the usage and version
// texts, and the program's run as the arguments decide it.

#include <cstdio>
#include <string>
#include <vector>

namespace postfix {

// The exit code of a command line that the program cannot follow.
inline constexpr int USAGE_EXIT = 2;

enum class CommandAction { Convert, Help, Version, Mistake };

// What the arguments ask for.
struct CommandLine {
    CommandAction action = CommandAction::Convert;
    std::string inputPath;  // the file to convert, "-" for standard input
    bool steps = false;     // --steps: a table of each conversion under its result
    std::string mistake;    // with Mistake: what is wrong, in a few words
};

// Reads the arguments that follow the program's name, in order: the first
// --help, -h or --version, or the first mistake, decides; "--" ends the
// options, so that what follows is a file name even where it begins with a
// hyphen; "-" is standard input; with no file, INPUT_FILE_NAME is read.
CommandLine parsecommand(const std::vector<std::string>& arguments);

// The text of --help.
std::string usagetext();

// The whole program over its arguments: the usage, the version, a mistake's
// one line on `errors` with exit USAGE_EXIT, or the conversion run. Returns
// the exit code.
int runcommand(const std::vector<std::string>& arguments, std::FILE* output, std::FILE* errors);

}  // namespace postfix

#endif
