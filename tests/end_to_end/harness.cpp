// The end-to-end suite's harness and its entry point, which takes the
// suite's own options (harness.h).

#include "harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string_view>

#include "scratch.h"

namespace postfix {

namespace {

struct Launch {
    std::vector<std::string> command;
    bool textModeOutput = false;
    std::vector<std::string> environment;  // NAME=VALUE, for every run
};

Launch& launch() {
    static Launch configured{{POSTFIX_GENERATOR_PATH}, false, {}};
    return configured;
}

}  // namespace

const std::string BANNER =
    "\n=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+\n"
    "       Velmorn Postfix Generator || Drellisk\n"
    "       Reads infix.txt and writes every expression in postfix form\n"
    "=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+=+\n"
    "\n";

const std::string SAMPLE_REPORT =
    "Read 4 input strings:\n"
    "0 - a+b*c\n"
    "1 - (a+b)^c^d\n"
    "2 - ab+*\n"
    "3 - 2*(3+4\n"
    "Infix to Postfix Conversion Results:\n"
    "0 - abc*+\n"
    "1 - ab+cd^^\n"
    "2 - ab*+ ... NOT WELL-FORMED\n"
    "3 - Invalid Expression; Missing at least one ')' parenthesis.";

const std::string TRY_HELP = " Try 'postfix-generator --help'.\n";

std::string fixture(const std::string& name) {
    return readbytes(std::filesystem::path(POSTFIX_FIXTURE_DIR) / name);
}

namespace {

std::string undocrlf(std::string_view written) {
    std::string bytes;
    for (std::size_t index = 0; index < written.size(); ++index) {
        if (written[index] == '\r' && index + 1 < written.size() && written[index + 1] == '\n') {
            continue;
        }
        bytes += written[index];
    }
    return bytes;
}

// One run of the program in a fresh working directory that `prepare` fills.
ProgramRun runonce(const std::function<void(const std::filesystem::path&)>& prepare, const RunOptions& options,
                   const std::vector<std::string>& commandPrefix, const std::vector<std::string>& arguments) {
    const ScratchFolder scratch;
    const std::filesystem::path work = scratch.path / "work";
    std::filesystem::create_directory(work);
    prepare(work);
    std::vector<std::string> command = commandPrefix;
    command.insert(command.end(), launch().command.begin(), launch().command.end());
    command.insert(command.end(), arguments.begin(), arguments.end());
    RunOptions launchOptions = options;
    launchOptions.environment.insert(launchOptions.environment.end(), launch().environment.begin(),
                                     launch().environment.end());
    ProgramRun run = runprogram(command, work, launchOptions);
    if (launch().textModeOutput) {
        run.standardOutput = undocrlf(run.standardOutput);
        run.standardError = undocrlf(run.standardError);
    }
    return run;
}

}  // namespace

bool throughlauncher() {
    return launch().command.size() > 1;
}

// Under Wine, about one start in 1,500 on a loaded machine (two in 20
// parallel repeats of the suite) ends with exit 1 and nothing written, and
// beside every core busy about one a suite ends with exit 1 and only Wine's
// own "wine client error:0: recvmsg: Connection reset by peer" (its server
// ending as the program starts): the program itself never ends so (its
// codes are 0, 2 and 100 to 104, and it always writes its banner or a line
// of its own on standard error). Such a start is made again, at most twice.
ProgramRun runprepared(const std::function<void(const std::filesystem::path&)>& prepare, const RunOptions& options,
                       const std::vector<std::string>& commandPrefix, const std::vector<std::string>& arguments) {
    for (int attempt = 1;; ++attempt) {
        ProgramRun run = runonce(prepare, options, commandPrefix, arguments);
        const bool launcherFailed = throughlauncher() && run.exitCode == 1 && run.standardOutput.empty() &&
                                    (run.standardError.empty() || run.standardError.starts_with("wine client error:"));
        if (!launcherFailed || attempt == 3) {
            return run;
        }
    }
}

// Runs the program with `input` as "infix.txt" (no file when absent).
ProgramRun runwith(const std::optional<std::string>& input, const RunOptions& options) {
    return runprepared(
        [&input](const std::filesystem::path& work) {
            if (input.has_value()) {
                writebytes(work / "infix.txt", *input);
            }
        },
        options);
}

// Runs the program with `arguments` in a folder holding `files`, with
// `standardInput`, where given, to read.
ProgramRun runarguments(const std::vector<std::string>& arguments,
                        const std::vector<std::pair<std::string, std::string>>& files,
                        const std::optional<std::string>& standardInput) {
    const ScratchFolder inputs;
    RunOptions options;
    if (standardInput.has_value()) {
        options.standardInputPath = (inputs.path / "standard-input").string();
        writebytes(options.standardInputPath, *standardInput);
    }
    return runprepared(
        [&files](const std::filesystem::path& work) {
            for (const auto& [name, bytes] : files) {
                writebytes(work / std::filesystem::u8path(name), bytes);
            }
        },
        options, {}, arguments);
}

// The suite's options, then its tests.
int runsuite(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::vector<std::string> launchers;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument.starts_with("--program=")) {
            launch().command = {std::string(argument.substr(10))};
        } else if (argument.starts_with("--launcher=")) {
            launchers.emplace_back(argument.substr(11));
        } else if (argument == "--text-mode-output") {
            launch().textModeOutput = true;
        } else if (argument.starts_with("--environment=") && argument.find('=', 14) != std::string_view::npos) {
            launch().environment.emplace_back(argument.substr(14));
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[index]);
            return 2;
        }
    }
    launch().command.insert(launch().command.begin(), launchers.begin(), launchers.end());
    return RUN_ALL_TESTS();
}

}  // namespace postfix

int main(int argc, char** argv) {
    return postfix::runsuite(argc, argv);
}
