// The whole-run benchmark. It prints, each with its target and whether it
// is met:
//   - start-up: the instructions of a whole run on the bundled example and
//     on a dozen textbook expressions (callgrind);
//   - throughput: the instructions per input byte at 100,000 expressions of
//     the dense profile and of the realistic one, with the allocator's share
//     and the program's own share (callgrind's per-function totals);
//   - memory and linearity: the sizes, times and peak memory of the
//     realistic profile at 1,000,000 and 4,000,000 expressions, and a count
//     far beyond the lines of a short file.
// Figures only: nothing here fails on a slow machine. Instruction counts
// are the same from run to run; times are the median of RUNS runs.
//
// The files are written by the generator in a process of its own, and this
// one never loads them: the peak resident memory that the kernel reports for
// a child counts the pages it shared with its parent before it started the
// program, so the parent must stay small.
//
// Usage: bench-report PROGRAM GENERATOR WORK_DIRECTORY EXAMPLE TEXTBOOK [RUNS]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "program_run.h"

namespace postfix {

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

// The instructions of one run, in all and in the allocator's functions.
struct Instructions {
    long long total = -1;
    long long allocator = 0;
};

// The C and C++ allocators' functions, as callgrind names them in a static
// glibc program (and in a dynamic one).
const std::regex ALLOCATOR_FUNCTION(
    "(__libc_)?(malloc|free|calloc|realloc)|__free|__malloc|_int_(malloc|free|realloc)|sysmalloc|"
    "malloc_consolidate|unlink_chunk.*|tcache_.*|ptmalloc_init.*|alloc_perturb|__default_morecore|"
    "operator new.*|operator delete.*");

// Counts the instructions of a run of `program` in `directory` with
// callgrind, and reads the per-function totals with callgrind_annotate.
Instructions countinstructions(const std::string& program, const std::filesystem::path& directory) {
    const std::filesystem::path output = directory / "callgrind.out";
    const std::filesystem::path table = directory / "callgrind.txt";
    const Measurement measured =
        runtimed({"valgrind", "--tool=callgrind", "--callgrind-out-file=" + output.string(), program}, directory);
    Instructions counted;
    if (measured.run.exitCode != 0) {
        return counted;
    }
    runtimed({"callgrind_annotate", "--threshold=100", output.string()}, directory, table.string());
    std::ifstream lines(table);
    // "  38,211,602 (25.55%)  ./malloc/malloc.c:_int_free [/path/to/program]"
    const std::regex row(R"(^\s*([0-9,]+)\s+\([ 0-9.]+%\)\s+(\S*?:)?(.+?)( \[.*\])?$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, row)) {
            continue;
        }
        std::string digits = match[1];
        digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
        const long long count = std::atoll(digits.c_str());
        const std::string function = match[3];
        if (function == "PROGRAM TOTALS") {
            counted.total = count;
        } else if (std::regex_match(function, ALLOCATOR_FUNCTION)) {
            counted.allocator += count;
        }
    }
    return counted;
}

const char* verdict(bool met) {
    return met ? "met" : "NOT met";
}

// Writes the generated file of `count` expressions to `directory`, with
// `declared` on its count line; returns its size.
double generatefile(const std::string& generator, const std::filesystem::path& directory, long long count,
                    const std::string& declared, bool dense = false) {
    std::filesystem::create_directories(directory);
    const std::filesystem::path path = directory / "infix.txt";
    std::vector<std::string> command = {generator, std::to_string(count), "20261223", declared};
    if (dense) {
        command.insert(command.begin() + 1, "--dense");
    }
    const Measurement generated = runtimed(command, directory, path.string());
    if (generated.run.exitCode != 0) {
        std::fprintf(stderr, "the generator ended with %d\n", generated.run.exitCode);
        std::exit(1);
    }
    return static_cast<double>(std::filesystem::file_size(path));
}

void reportstartup(const std::string& program, const std::filesystem::path& work, const char* name,
                   const std::filesystem::path& file) {
    const std::filesystem::path directory = work / name;
    std::filesystem::create_directories(directory);
    std::filesystem::copy_file(file, directory / "infix.txt", std::filesystem::copy_options::overwrite_existing);
    const Instructions counted = countinstructions(program, directory);
    if (counted.total < 0) {
        std::printf("- start-up, %s: valgrind is not available or the run failed\n", name);
        return;
    }
    std::printf("- start-up, %s (%ju bytes): %lld instructions for the whole run; target at most 100000: %s\n", name,
                static_cast<std::uintmax_t>(std::filesystem::file_size(file)), counted.total,
                verdict(counted.total <= 100000));
}

void reportthroughput(const std::string& program, const std::string& generator, const std::filesystem::path& work,
                      const char* profile, bool dense, double target) {
    const std::filesystem::path directory = work / (std::string(profile) + "-100000");
    const double bytes = generatefile(generator, directory, 100000, "100000", dense);
    const Instructions counted = countinstructions(program, directory);
    if (counted.total < 0) {
        std::printf("- %s profile: valgrind is not available or the run failed\n", profile);
        return;
    }
    const double perByte = static_cast<double>(counted.total) / bytes;
    const double allocator = static_cast<double>(counted.allocator) / bytes;
    std::printf(
        "- %s profile, 100000 expressions (%.0f bytes): %.1f instructions per input byte (%lld in all): "
        "allocator %.1f, the program's own %.1f; target at most %.0f: %s\n",
        profile, bytes, perByte, counted.total, allocator, perByte - allocator, target, verdict(perByte <= target));
    if (dense) {
        std::printf("  the program's own share, aimed at most 50: %s\n", verdict(perByte - allocator <= 50));
    }
}

struct Row {
    long long count;
    double bytes;
    double seconds;
    double peakBytes;
};

}  // namespace

int reportbench(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: bench-report PROGRAM GENERATOR WORK_DIRECTORY EXAMPLE TEXTBOOK [RUNS]\n");
        return 2;
    }
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const std::string generator = std::filesystem::absolute(argv[2]).string();
    const std::filesystem::path work = std::filesystem::absolute(argv[3]);
    const int runs = argc > 6 ? std::max(1, std::atoi(argv[6])) : 5;

    std::printf("Start-up and throughput (callgrind):\n");
    reportstartup(program, work, "bundled example", argv[4]);
    reportstartup(program, work, "a dozen textbook expressions", argv[5]);
    reportthroughput(program, generator, work, "dense", true, 120);
    reportthroughput(program, generator, work, "realistic", false, 110);

    std::vector<Row> rows;
    for (const long long count : {1000000LL, 4000000LL}) {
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

    std::printf("\nMemory and linearity, realistic profile:\n\n");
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
    std::printf("\n");
    for (const Row& row : rows) {
        const double limit = 1.2 * row.bytes + 4.0 * 1048576.0;
        std::printf("- peak RSS at %lld expressions: %.1f MiB; target at most 1.2 x input + 4 MiB = %.1f MiB: %s\n",
                    row.count, row.peakBytes / 1048576.0, limit / 1048576.0, verdict(row.peakBytes <= limit));
    }
    const double ratio = rows[1].seconds / rows[0].seconds;
    std::printf("- wall time at 4000000 / at 1000000 expressions: %.2f; target at most 4.4: %s\n", ratio,
                verdict(ratio <= 4.4));

    // A short file under a count far beyond its lines: the run ends with
    // exit 102 once the lines run out, having stored only those.
    const std::filesystem::path beyond = work / "count-beyond-lines";
    generatefile(generator, beyond, 1000, "2000000000");
    const Measurement measured = runtimed({program}, beyond);
    std::printf(
        "- a count of 2000000000 over a file of 1000 expressions: exit %d after %.3f s with a peak RSS of %.1f MiB; "
        "target exit 102 at once: %s\n",
        measured.run.exitCode, measured.seconds, static_cast<double>(measured.run.peakKibibytes) / 1024.0,
        verdict(measured.run.exitCode == 102 && measured.seconds < 1.0));
    return 0;
}

}  // namespace postfix

int main(int argc, char** argv) {
    return postfix::reportbench(argc, argv);
}
