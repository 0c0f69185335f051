// The run in the worker: the program's own run, its input, output and
// errors as streams over the pipe to the worker's script, and the
// report's index counted as the output passes.

#include "run_binding.h"

#include <emscripten.h>

#include <sys/types.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "run.h"
#include "tutor.h"

namespace postfix {

namespace {

// The pipe's ends in the worker's script. pipein fills `size` bytes at
// `at` with the next of the file's and gives their count, 0 at its end, -1
// where the file cannot be read; pipeout takes `size` bytes of the report,
// the places of the indexed lines that begin in them, and the report's
// lines and bytes so far, and gives 0 where it cannot keep them.
// clang-format off
EM_JS(int, pipein, (char* at, int size), { return Module.pipein(HEAPU8.subarray(at, at + size)); });
EM_JS(int, pipeout, (const char* at, int size, const double* starts, int startCount, double lines, double bytes), {
  return Module.pipeout(HEAPU8.subarray(at, at + size), HEAPF64.subarray(starts >> 3, (starts >> 3) + startCount),
                        lines, bytes);
});
EM_JS(void, pipeprogress, (double done, double total), { Module.pipeprogress(done, total); });
// clang-format on

ssize_t readfile(void* /*cookie*/, char* buffer, std::size_t size) {
    const int read = pipein(buffer, static_cast<int>(size));
    if (read < 0) {
        errno = EIO;
    }
    return read;
}

ssize_t writereport(void* cookie, const char* buffer, std::size_t size) {
    auto& index = *static_cast<ReportIndex*>(cookie);
    indexblock(index, buffer, size);
    const bool kept =
        pipeout(buffer, static_cast<int>(size), index.starts.data(), static_cast<int>(index.starts.size()),
                static_cast<double>(index.lines), index.bytes) != 0;
    index.starts.clear();
    if (!kept) {
        errno = ENOMEM;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

void tellprogress(void* /*context*/, long long done, long long total) {
    pipeprogress(static_cast<double>(done), static_cast<double>(total));
}

const char* exitmeaning(int code) {
    for (const FatalExit& fatal : FATAL_EXITS) {
        if (fatal.exitCode == code) {
            return fatal.summary;
        }
    }
    return COMPLETED_SUMMARY;
}

}  // namespace

PageRun runinworker(const std::string& name, bool steps) {
    PageRun run;
    char* errorBytes = nullptr;
    std::size_t errorSize = 0;
    std::FILE* input = fopencookie(nullptr, "r", cookie_io_functions_t{readfile, nullptr, nullptr, nullptr});
    ReportIndex index;
    std::FILE* output = fopencookie(&index, "w", cookie_io_functions_t{nullptr, writereport, nullptr, nullptr});
    std::FILE* errors = open_memstream(&errorBytes, &errorSize);
    if (input == nullptr || output == nullptr || errors == nullptr) {
        for (std::FILE* stream : {input, output, errors}) {
            if (stream != nullptr) {
                std::fclose(stream);
            }
        }
        std::free(errorBytes);
        const FatalExit& fatal = fatalexit(FatalCase::OutOfMemory);
        run.exitCode = fatal.exitCode;
        run.errors = fatal.format;
        run.meaning = fatal.summary;
        run.said = sentenceof(run.meaning);
        return run;
    }
    ConversionSettings settings;
    settings.input = input;
    settings.steps = steps;
    settings.progress = {tellprogress, nullptr};
    run.exitCode = runconversion(name.c_str(), output, errors, settings);
    std::fclose(output);
    std::fclose(errors);
    run.errors.assign(errorBytes, errorSize);
    std::free(errorBytes);
    run.meaning = exitmeaning(run.exitCode);
    run.said = sentenceof(run.meaning);
    return run;
}

}  // namespace postfix
