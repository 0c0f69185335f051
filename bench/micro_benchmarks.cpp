// Micro benchmarks of the converter, the rank test and the line reader, on
// generated expressions. The counter per_byte is the time per input byte.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "expression.h"
#include "infix_generator.h"
#include "line_reader.h"

namespace {

std::string generatedfile() {
    std::string file;
    generateinfix(file, 20000, 7);
    return file;
}

// The generated expressions, cleaned as a run stores them: blanks and tabs
// cut off both ends, capitals lower-cased.
std::vector<std::string> generatedexpressions() {
    std::vector<std::string> expressions;
    const std::string file = generatedfile();
    std::size_t start = file.find('\n') + 1;
    while (start < file.size()) {
        const std::size_t end = file.find('\n', start);
        std::string line = file.substr(start, end - start);
        const std::size_t first = line.find_first_not_of(" \t");
        line =
            first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(" \t") + 1 - first);
        expressions.emplace_back(smallcaps(line.data()));
        start = end + 1;
    }
    return expressions;
}

benchmark::Counter perbyte(std::size_t bytes) {
    return benchmark::Counter(static_cast<double>(bytes),
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_reversepolish(benchmark::State& state) {
    const std::vector<std::string> expressions = generatedexpressions();
    std::size_t bytes = 0;
    for (const std::string& expression : expressions) {
        bytes += expression.size();
    }
    char resultSlot[LINE_CAPACITY];
    for (auto _ : state) {
        for (const std::string& expression : expressions) {
            resultSlot[0] = '\0';
            benchmark::DoNotOptimize(reversepolish(resultSlot, expression.c_str()));
        }
    }
    state.counters["per_byte"] = perbyte(bytes);
}
BENCHMARK(BM_reversepolish);

void BM_findrank(benchmark::State& state) {
    std::vector<std::string> postfixForms;
    std::size_t bytes = 0;
    for (const std::string& expression : generatedexpressions()) {
        char resultSlot[LINE_CAPACITY];
        resultSlot[0] = '\0';
        if (reversepolish(resultSlot, expression.c_str()) != nullptr) {
            postfixForms.emplace_back(resultSlot);
            bytes += postfixForms.back().size();
        }
    }
    for (auto _ : state) {
        for (const std::string& postfix : postfixForms) {
            benchmark::DoNotOptimize(findrank(postfix.c_str()));
        }
    }
    state.counters["per_byte"] = perbyte(bytes);
}
BENCHMARK(BM_findrank);

void BM_linereader(benchmark::State& state) {
    const std::string file = generatedfile();
    std::FILE* stream = std::tmpfile();
    std::fwrite(file.data(), 1, file.size(), stream);
    InputFile input = attachinput(stream);
    char lineBuffer[LINE_CAPACITY];
    for (auto _ : state) {
        std::rewind(stream);
        input.position = 0;
        input.length = 0;
        while (const char* line = mfgets(lineBuffer, LINE_CAPACITY, &input)) {
            benchmark::DoNotOptimize(line);
        }
    }
    closeinput(input);
    state.counters["per_byte"] = perbyte(file.size());
}
BENCHMARK(BM_linereader);

}  // namespace

BENCHMARK_MAIN();
