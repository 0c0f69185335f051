/*
 * Starts a command in a forked child and gathers its results once it has ended. The parent settles
 * the output paths and argument array before the fork; the child redirects its streams, applies
 * its limits and settings, changes directory and becomes the program. Output passes through files
 * rather than pipes, so the parent can wait first and read afterwards without a full pipe blocking
 * the child.
 */
#include "program_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

std::string readbytes(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string, with no error raised.
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writebytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream stream(path, std::ios::binary);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

ProgramRun runprogram(const std::vector<std::string>& command, const std::filesystem::path& workingDirectory,
                      const RunOptions& options) {
    // For a working directory /tmp/run this gives /tmp/run.stdout, beside the folder, so the
    // capture adds no file to it.
    const std::filesystem::path outputPath =
        options.standardOutputPath.empty()
            ? workingDirectory.parent_path() / (workingDirectory.filename().string() + ".stdout")
            : std::filesystem::path(options.standardOutputPath);
    const std::filesystem::path errorPath =
        workingDirectory.parent_path() / (workingDirectory.filename().string() + ".stderr");

    std::vector<char*> arguments;
    arguments.reserve(command.size());
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    // execvp finds the end of the arguments by this null pointer; the others borrow the strings in
    // `command`.
    arguments.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        const int input =
            open(options.standardInputPath.empty() ? "/dev/null" : options.standardInputPath.c_str(), O_RDONLY);
        const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (options.addressSpace != 0) {
            const rlimit limit{options.addressSpace, options.addressSpace};
            if (setrlimit(RLIMIT_AS, &limit) != 0) {
                _exit(126);
            }
        }
        // A program that writes without end (a slip that loops) is stopped
        // when a file reaches LARGEST_OUTPUT, rather than filling the disk
        // until a timeout ends the test, which leaves it running.
        const rlimit fileSize{LARGEST_OUTPUT, LARGEST_OUTPUT};
        if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
            _exit(126);
        }
        for (const std::string& setting : options.environment) {
            // putenv keeps the pointer itself, and the change stays in the child's copy of the
            // environment.
            putenv(const_cast<char*>(setting.c_str()));
        }
        // Opened and emptied even when errors go with the output, so that readbytes finds no text
        // from an earlier run.
        const int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // 2>&1: both streams in the one file, in the order written.
        const int errorTarget = options.errorsWithOutput ? output : error;
        // The files are opened before chdir, so relative paths to them start from the caller's
        // directory.
        if (input < 0 || output < 0 || error < 0 || dup2(input, 0) < 0 || dup2(output, 1) < 0 ||
            dup2(errorTarget, 2) < 0 || chdir(workingDirectory.c_str()) != 0) {
            _exit(127);
        }
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // A signal can interrupt the wait, which is then begun again.
    while (wait4(child, &status, 0, &usage) < 0) {
    }
    ProgramRun run;
    // A program ended by signal 9 gives 137; a failed setup or exec gives 126 or 127.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKibibytes = usage.ru_maxrss;
    run.standardOutput = options.standardOutputPath.empty() ? readbytes(outputPath) : std::string();
    run.standardError = readbytes(errorPath);
    return run;
}
