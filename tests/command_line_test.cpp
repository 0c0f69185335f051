// The command line's parser over a table of argument vectors: what each
// asks for, the file it names, and the mistake it makes.

#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run.h"

namespace postfix {

namespace {

struct CommandCase {
    // What follows the program's name on the command line, so an empty list means the program was
    // started bare.
    std::vector<std::string> arguments;
    CommandAction action;
    // This path and steps are compared for Convert cases alone; rows for other actions just fill
    // them in.
    std::string inputPath;
    bool steps;
    // Compared in every case, so it must be empty wherever the action is not Mistake.
    std::string mistake;
};

// GoogleTest finds this by the argument's namespace and uses it to show a failing case by its
// arguments; without it the struct would be printed as raw bytes.
void PrintTo(const CommandCase& command, std::ostream* stream) {
    *stream << testing::PrintToString(command.arguments);
}

class ParseCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(ParseCommandTest, ReadsTheArguments) {
    const CommandCase& expected = GetParam();
    const CommandLine command = parsecommand(expected.arguments);
    EXPECT_EQ(expected.action, command.action);
    EXPECT_EQ(expected.mistake, command.mistake);
    if (expected.action == CommandAction::Convert) {
        EXPECT_EQ(expected.inputPath, command.inputPath);
        EXPECT_EQ(expected.steps, command.steps);
    }
}

using Action = CommandAction;

// Arguments are read from left to right, and the first help, version or mistake settles the
// outcome: "f --help -x" is Help, while "-x --help" is a mistake. After "--" everything is a file
// name, even "--steps". A lone "-" and an empty argument are file names too. Options are not
// recognised by their beginnings, so "--he" is unknown.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandTest,
    testing::Values(CommandCase{{}, Action::Convert, INPUT_FILE_NAME, false, ""},
                    CommandCase{{"other.txt"}, Action::Convert, "other.txt", false, ""},
                    CommandCase{{"-"}, Action::Convert, "-", false, ""},
                    CommandCase{{"--steps"}, Action::Convert, INPUT_FILE_NAME, true, ""},
                    CommandCase{{"--steps", "f"}, Action::Convert, "f", true, ""},
                    CommandCase{{"f", "--steps"}, Action::Convert, "f", true, ""},
                    CommandCase{{"--", "-x"}, Action::Convert, "-x", false, ""},
                    CommandCase{{"--", "--"}, Action::Convert, "--", false, ""},
                    CommandCase{{"--", "--steps"}, Action::Convert, "--steps", false, ""},
                    CommandCase{{"f", "--"}, Action::Convert, "f", false, ""},
                    CommandCase{{""}, Action::Convert, "", false, ""}, CommandCase{{"-h"}, Action::Help, "", false, ""},
                    CommandCase{{"--help"}, Action::Help, "", false, ""},
                    CommandCase{{"f", "--help", "-x"}, Action::Help, "", false, ""},
                    CommandCase{{"--version"}, Action::Version, "", false, ""},
                    CommandCase{{"--version", "--help"}, Action::Version, "", false, ""},
                    CommandCase{{"-x"}, Action::Mistake, "", false, "unknown option '-x'"},
                    CommandCase{{"--he"}, Action::Mistake, "", false, "unknown option '--he'"},
                    CommandCase{{"-help"}, Action::Mistake, "", false, "unknown option '-help'"},
                    CommandCase{{"--steps=1"}, Action::Mistake, "", false, "option '--steps' takes no value"},
                    CommandCase{{"--x=1"}, Action::Mistake, "", false, "unknown option '--x=1'"},
                    CommandCase{{"a", "b"}, Action::Mistake, "", false, "a second file 'b' after 'a'"},
                    CommandCase{{"-", "-"}, Action::Mistake, "", false, "a second file '-' after '-'"},
                    CommandCase{{"-x", "--help"}, Action::Mistake, "", false, "unknown option '-x'"}));

// Each exit code that a run can end with has its line in the usage text.
TEST(UsageTextTest, NamesEveryExitCode) {
    const std::string usage = usagetext();
    for (const FatalExit& fatal : FATAL_EXITS) {
        // The code is matched with the line break and indent before it and its whole summary after
        // it, so 1 cannot be found inside a longer number such as 11.
        EXPECT_NE(std::string::npos, usage.find("\n  " + std::to_string(fatal.exitCode) + "  " + fatal.summary + "\n"))
            << fatal.exitCode;
    }
    // The usage mistake's code is checked apart from the table, and just for a line that starts
    // with it, whatever its wording.
    EXPECT_NE(std::string::npos, usage.find("\n  " + std::to_string(USAGE_EXIT) + " ")) << usage;
    EXPECT_TRUE(usage.ends_with("\n"));
}

}  // namespace

}  // namespace postfix
