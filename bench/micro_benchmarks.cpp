// Micro benchmarks of the converter, the rank test and the line reader, on
// generated expressions, and of the steps as data on long ones. The counter
// per_byte is the time per input byte; heap_per_char the most memory that
// convertsteps holds at once, per character of the expression.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "conversion_steps.h"
#include "expression.h"
#include "infix_generator.h"
#include "line_reader.h"

namespace {

// The heap bytes held, and the most held since the count was last reset,
// by every operator new of the program; each block keeps its size in front.
std::size_t heapHeld = 0;
std::size_t heapPeak = 0;

}  // namespace

void* operator new(std::size_t size) {
    constexpr std::size_t FRONT = alignof(std::max_align_t);
    auto* block = static_cast<unsigned char*>(std::malloc(size + FRONT));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    heapHeld += size;
    heapPeak = heapHeld > heapPeak ? heapHeld : heapPeak;
    return block + FRONT;
}

void operator delete(void* pointer) noexcept {
    if (pointer != nullptr) {
        auto* block = static_cast<unsigned char*>(pointer) - alignof(std::max_align_t);
        heapHeld -= *reinterpret_cast<std::size_t*>(block);
        std::free(block);
    }
}

void operator delete(void* pointer, std::size_t /*size*/) noexcept {
    operator delete(pointer);
}

namespace postfix {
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

// The steps of one expression of state.range(0) characters, textbook
// expressions joined by "+": the time per character and the most memory
// held at once per character, which stay flat as the length grows.
void BM_convertsteps(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    std::string expression;
    while (expression.size() < length) {
        expression += "(a+b*c)^d^(e-f)/g+";
    }
    expression.resize(length - 1);
    expression += expression.back() == '+' ? "h" : "+h";
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = heapHeld;
        heapPeak = heapHeld;
        benchmark::DoNotOptimize(convertsteps(expression));
        peak = std::max(peak, heapPeak - before);
    }
    state.counters["per_char"] = perbyte(expression.size());
    state.counters["heap_per_char"] = static_cast<double>(peak) / static_cast<double>(expression.size());
}
BENCHMARK(BM_convertsteps)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace postfix

BENCHMARK_MAIN();
