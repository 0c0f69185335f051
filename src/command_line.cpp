// The command line: one table of options read by one loop, the usage and
// version texts, and the run that the arguments ask for.

#include "command_line.h"

#include <new>
#include <string_view>
#include <utility>

#include "platform.h"
#include "run.h"

namespace postfix {

#ifndef POSTFIX_VERSION
#error "POSTFIX_VERSION, the version that CMake's project() declares, must be defined"
#endif

namespace {

// Its data() is passed to printf's %s below, which needs the ending null that a string literal
// has; a view of part of a string would not do.
constexpr std::string_view PROGRAM_NAME = "postfix-generator";

enum class OptionEffect { Help, Version, Steps };

struct Option {
    std::string_view name;
    OptionEffect effect;
    std::string_view help;  // its line in the usage text
};

// The usage text lists the options in this order. "--help" has an empty help text because the line
// of "-h" names both.
constexpr Option OPTIONS[] = {
    {"--steps", OptionEffect::Steps, "  --steps      under each result, show how the conversion came about\n"},
    {"-h", OptionEffect::Help, "  -h, --help   show this help and exit\n"},
    {"--help", OptionEffect::Help, ""},
    {"--version", OptionEffect::Version, "  --version    show the version and exit\n"},
};

// Matches the whole name, so a shortened option is unknown. The pointer is into the constant
// table, or null where no option has the name.
const Option* findoption(std::string_view name) {
    for (const Option& option : OPTIONS) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// The exit code once `output` has been written: 0, or that of a failed
// write, whose message then goes to `errors`.
int delivered(std::FILE* output, std::FILE* errors) {
    // Output is buffered, so a full disk may show only at the flush; ferror catches a write that
    // failed earlier.
    if (std::fflush(output) == 0 && std::ferror(output) == 0) {
        return 0;
    }
    const FatalExit& writeFailed = fatalexit(FatalCase::WriteFailed);
    // Written with fputs, so the message goes out as it stands, with no conversion filled in.
    std::fputs(writeFailed.format, errors);
    std::fflush(errors);
    return writeFailed.exitCode;
}

// A command line that asks for `action` alone, or that makes `mistake`.
CommandLine commandfor(CommandAction action, std::string mistake = std::string()) {
    CommandLine command;
    command.action = action;
    command.mistake = std::move(mistake);
    return command;
}

}  // namespace

// Reads from left to right, and the first help, version or mistake decides: "--help --other" shows
// the help, while "--other --help" is a mistake. Whatever was gathered before it is dropped.
CommandLine parsecommand(const std::vector<std::string>& arguments) {
    CommandLine command;
    bool optionsEnded = false;
    bool fileGiven = false;
    for (const std::string& argument : arguments) {
        // Only the first "--" ends the options; a second one is taken as a file's name.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // The size check lets a lone "-" through as a file, which runcommand takes as standard
        // input.
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            // The name ends at the first '=', or is the whole argument. "--steps=1" is thus known
            // as "--steps" and refused for its value, while an unknown name is reported with its
            // value.
            const std::string_view name = std::string_view(argument).substr(0, argument.find('='));
            const Option* option = findoption(name);
            if (option == nullptr) {
                return commandfor(CommandAction::Mistake, "unknown option '" + argument + "'");
            }
            if (name.size() != argument.size()) {
                return commandfor(CommandAction::Mistake, "option '" + std::string(name) + "' takes no value");
            }
            if (option->effect == OptionEffect::Help) {
                return commandfor(CommandAction::Help);
            }
            if (option->effect == OptionEffect::Version) {
                return commandfor(CommandAction::Version);
            }
            command.steps = true;
            continue;
        }
        // A flag tells that a file was given, since an empty argument is a file's name too and
        // must not bring in the default.
        if (fileGiven) {
            return commandfor(CommandAction::Mistake,
                              "a second file '" + argument + "' after '" + command.inputPath + "'");
        }
        command.inputPath = argument;
        fileGiven = true;
    }
    if (!fileGiven) {
        command.inputPath = INPUT_FILE_NAME;
    }
    return command;
}

// The options and the fatal exits come from their tables, so a new entry shows up here by itself.
std::string usagetext() {
    std::string text = "Usage: " + std::string(PROGRAM_NAME) + " [--steps] [FILE]\n";
    text +=
        "Converts the arithmetic expressions of FILE from infix to postfix notation:\n"
        "its first line gives their count, and each line after it holds one.\n"
        "Without FILE it reads " +
        std::string(INPUT_FILE_NAME) +
        " in the working directory; - is standard input.\n"
        "\n"
        "Options:\n";
    for (const Option& option : OPTIONS) {
        text += option.help;
    }
    text += "  --           end the options: a FILE after it may begin with -\n\nExit status:\n";
    text += "  0    " + std::string(COMPLETED_SUMMARY) + "\n";
    // The four blanks line up with the two after a fatal exit's code when this code has one digit
    // and those have three.
    text += "  " + std::to_string(USAGE_EXIT) + "    the command line is wrong\n";
    for (const FatalExit& fatal : FATAL_EXITS) {
        text += "  " + std::to_string(fatal.exitCode) + "  " + fatal.summary + "\n";
    }
    text += "\nThe manual: man " + std::string(PROGRAM_NAME) + "\n";
    return text;
}

// Help and version go to `output` and succeed only if they were written; a mistake goes to
// `errors` and leaves `output` untouched.
int runcommand(const std::vector<std::string>& arguments, std::FILE* output, std::FILE* errors) {
    const CommandLine command = parsecommand(arguments);
    switch (command.action) {
        case CommandAction::Help:
            std::fputs(usagetext().c_str(), output);
            return delivered(output, errors);
        case CommandAction::Version:
            std::fprintf(output, "%s %s\n", PROGRAM_NAME.data(), POSTFIX_VERSION);
            return delivered(output, errors);
        case CommandAction::Mistake:
            std::fprintf(errors, "%s: %s. Try '%s --help'.\n", PROGRAM_NAME.data(), command.mistake.c_str(),
                         PROGRAM_NAME.data());
            return USAGE_EXIT;
        case CommandAction::Convert:
            break;
    }
    ConversionSettings settings;
    settings.steps = command.steps;
    // This holds after "--" as well, so a file named "-" has to be given with a directory, as
    // "./-". binaryinput runs before the stream is handed to the conversion, ahead of any read.
    if (command.inputPath == "-") {
        binaryinput();
        settings.input = stdin;
    }
    return runconversion(command.inputPath.c_str(), output, errors, settings);
}

}  // namespace postfix
