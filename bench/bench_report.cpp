// The whole-run benchmark: generates input files of several sizes, runs the
// program on each, and prints one table of sizes, times and memory, the
// instructions per input byte counted by callgrind, and whether each target
// holds. Figures only: nothing here fails on a slow machine.
//
// The files are written by the generator in a process of its own, and this
// one never loads them: the peak resident memory that the kernel reports for
// a child counts the pages it shared with its parent before it started the
// program, so the parent must stay small.
//
// Usage: bench-report PROGRAM GENERATOR WORK_DIRECTORY [RUNS] [COUNT...]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

struct Measurement {
    double seconds;
    ProgramRun run;
};

// Runs `command` in `directory`, timed, with its output going to `outputPath`.
Measurement runtimed(const std::vector<std::string>& command, const std::filesystem::path& directory,
                     const std::string& outputPath = "/dev/null") {
    RunOptions options;
    options.standardOutputPath = outputPath;
    const auto start = std::chrono::steady_clock::now();
    ProgramRun run = runprogram(command, directory, options);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), std::move(run)};
}

// The total instruction count that callgrind reports for one run.
long long countinstructions(const std::string& program, const std::filesystem::path& directory) {
    const std::filesystem::path output = directory / "callgrind.out";
    const Measurement measured =
        runtimed({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + output.string(), program}, directory);
    std::ifstream counts(output);
    std::string line;
    while (measured.run.exitCode == 0 && std::getline(counts, line)) {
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

// Writes the generated file of `count` expressions to `directory`, with
// `declared` on its count line; returns its size.
double generatefile(const std::string& generator, const std::filesystem::path& directory, long long count,
                    const std::string& declared) {
    std::filesystem::create_directories(directory);
    const std::filesystem::path path = directory / "infix.txt";
    const Measurement generated = runtimed({generator, std::to_string(count), "20261223", declared}, directory, path);
    if (generated.run.exitCode != 0) {
        std::fprintf(stderr, "the generator ended with %d\n", generated.run.exitCode);
        std::exit(1);
    }
    return static_cast<double>(std::filesystem::file_size(path));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench-report PROGRAM GENERATOR WORK_DIRECTORY [RUNS] [COUNT...]\n");
        return 2;
    }
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const std::string generator = std::filesystem::absolute(argv[2]).string();
    const std::filesystem::path work = std::filesystem::absolute(argv[3]);
    const int runs = argc > 4 ? std::atoi(argv[4]) : 5;
    std::vector<long long> counts;
    for (int index = 5; index < argc; ++index) {
        counts.push_back(std::atoll(argv[index]));
    }
    if (counts.empty()) {
        counts = {100000, 1000000, 4000000};
    }

    std::vector<Row> rows;
    for (const long long count : counts) {
        const std::filesystem::path directory = work / std::to_string(count);
        const double bytes = generatefile(generator, directory, count, std::to_string(count));

        std::vector<double> times;
        long peak = 0;
        for (int run = 0; run < runs; ++run) {
            const Measurement measured = runtimed({program}, directory);
            if (measured.run.exitCode != 0) {
                std::fprintf(stderr, "the run on %lld expressions ended with %d\n", count, measured.run.exitCode);
                return 1;
            }
            times.push_back(measured.seconds);
            peak = std::max(peak, measured.run.peakKibibytes);
        }
        std::sort(times.begin(), times.end());
        rows.push_back({count, bytes, times[times.size() / 2], static_cast<double>(peak) * 1024.0});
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

    // The first file again, under a count far beyond its lines: the run ends
    // with exit 102 once the lines run out, having stored only those.
    const std::filesystem::path beyond = work / "count-beyond-lines";
    generatefile(generator, beyond, rows.front().count, "2000000000");
    const Measurement measured = runtimed({program}, beyond);
    std::printf(
        "- a count of 2000000000 over the %lld-expression file: exit %d after %.3f s with a peak RSS of %.1f MiB "
        "(the run on its true count: %.3f s, %.1f MiB)\n",
        rows.front().count, measured.run.exitCode, measured.seconds,
        static_cast<double>(measured.run.peakKibibytes) / 1024.0, rows.front().seconds,
        rows.front().peakBytes / 1048576.0);
    return 0;
}
