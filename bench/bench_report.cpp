// The whole-run benchmark: generates input files of several sizes, runs the
// program on each, and prints one table of sizes, times and memory, the
// instructions per input byte counted by callgrind, and whether each target
// holds. Figures only: nothing here fails on a slow machine.
//
// Usage: bench-report PROGRAM WORK_DIRECTORY [RUNS] [COUNT...]

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "infix_generator.h"

namespace {

struct Measurement {
    double seconds;
    long peakKibibytes;
    int exitCode;
};

// Runs `command` in `directory` with its output thrown away.
Measurement runonce(const std::vector<std::string>& command, const std::filesystem::path& directory) {
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int nothing = open("/dev/null", O_RDWR);
        if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(nothing, 1) < 0 || dup2(nothing, 2) < 0 ||
            chdir(directory.c_str()) != 0) {
            _exit(127);
        }
        execvp(arguments[0], arguments.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
}

// The total instruction count that callgrind reports for one run.
long long countinstructions(const std::string& program, const std::filesystem::path& directory) {
    const std::filesystem::path output = directory / "callgrind.out";
    const Measurement run =
        runonce({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + output.string(), program}, directory);
    std::ifstream counts(output);
    std::string line;
    while (run.exitCode == 0 && std::getline(counts, line)) {
        if (line.rfind("summary:", 0) == 0) {
            return std::atoll(line.c_str() + 8);
        }
    }
    return -1;
}

struct Row {
    long long count;
    double bytes;
    double seconds;
    double peakBytes;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench-report PROGRAM WORK_DIRECTORY [RUNS] [COUNT...]\n");
        return 2;
    }
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const std::filesystem::path work = std::filesystem::absolute(argv[2]);
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    std::vector<long long> counts;
    for (int index = 4; index < argc; ++index) {
        counts.push_back(std::atoll(argv[index]));
    }
    if (counts.empty()) {
        counts = {100000, 1000000, 4000000};
    }

    std::vector<Row> rows;
    for (const long long count : counts) {
        const std::filesystem::path directory = work / std::to_string(count);
        std::filesystem::create_directories(directory);
        std::string file;
        generateinfixfile(file, count, 20261223);
        std::ofstream(directory / "infix.txt", std::ios::binary)
            .write(file.data(), static_cast<std::streamsize>(file.size()));

        std::vector<double> times;
        long peak = 0;
        for (int run = 0; run < runs; ++run) {
            const Measurement measured = runonce({program}, directory);
            if (measured.exitCode != 0) {
                std::fprintf(stderr, "the run on %lld expressions ended with %d\n", count, measured.exitCode);
                return 1;
            }
            times.push_back(measured.seconds);
            peak = std::max(peak, measured.peakKibibytes);
        }
        std::sort(times.begin(), times.end());
        rows.push_back(
            {count, static_cast<double>(file.size()), times[times.size() / 2], static_cast<double>(peak) * 1024.0});
    }

    std::printf(
        "| expressions | input bytes | wall time (median of %d) | expressions/s | input MB/s | peak RSS | peak RSS / "
        "input |\n",
        runs);
    std::printf("|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row& row : rows) {
        std::printf("| %lld | %.0f | %.3f s | %.0f | %.1f | %.1f MiB | %.3f |\n", row.count, row.bytes, row.seconds,
                    static_cast<double>(row.count) / row.seconds, row.bytes / row.seconds / 1e6,
                    row.peakBytes / 1048576.0, row.peakBytes / row.bytes);
    }

    std::printf("\nTargets:\n");
    const long long instructions = countinstructions(program, work / std::to_string(rows.front().count));
    if (instructions > 0) {
        const double perByte = static_cast<double>(instructions) / rows.front().bytes;
        std::printf(
            "- instructions per input byte at %lld expressions (callgrind): %.1f (%lld in all); target at most 90: "
            "%s\n",
            rows.front().count, perByte, instructions, perByte <= 90 ? "met" : "NOT met");
    } else {
        std::printf("- instructions per input byte: valgrind is not available\n");
    }
    for (const Row& row : rows) {
        if (row.count >= 1000000) {
            const double limit = 1.2 * row.bytes + 4.0 * 1048576.0;
            std::printf("- peak RSS at %lld expressions: %.1f MiB; target at most 1.2 x input + 4 MiB = %.1f MiB: %s\n",
                        row.count, row.peakBytes / 1048576.0, limit / 1048576.0,
                        row.peakBytes <= limit ? "met" : "NOT met");
        }
    }
    for (std::size_t index = 1; index < rows.size(); ++index) {
        if (rows[index - 1].count == 1000000 && rows[index].count == 4000000) {
            const double ratio = rows[index].seconds / rows[index - 1].seconds;
            std::printf("- wall time at 4000000 / at 1000000 expressions: %.2f; target at most 4.4: %s\n", ratio,
                        ratio <= 4.4 ? "met" : "NOT met");
        }
    }
    return 0;
}
