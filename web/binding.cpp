// The engine bound to the page: the conversion of one expression as JSON,
// and the program's whole run over a file's bytes, in memory. Every result
// is a heap record that the page reads and then frees.

#include <emscripten.h>

#include <sys/types.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "run.h"
#include "steps_json.h"

namespace {

// A run's outcome as the page reads it.
struct PageRun {
    char* output = nullptr;  // the standard output's bytes
    std::size_t outputSize = 0;
    char* errors = nullptr;  // the standard error's bytes
    std::size_t errorsSize = 0;
    int exitCode = 0;
};

// The file's bytes, read by the run through a stream that tells the page
// how far it has come.
struct FileBytes {
    const char* bytes;
    std::size_t size;
    std::size_t delivered;
};

// Tells the page's onProgress, where it has one, how many of the file's
// bytes the run has read.
// clang-format off
EM_JS(void, pageprogress, (double done, double total), { if (Module.onProgress) Module.onProgress(done, total); });
// clang-format on

ssize_t readbytes(void* cookie, char* buffer, std::size_t size) {
    auto& file = *static_cast<FileBytes*>(cookie);
    const std::size_t taken = std::min(size, file.size - file.delivered);
    std::memcpy(buffer, file.bytes + file.delivered, taken);
    file.delivered += taken;
    pageprogress(static_cast<double>(file.delivered), static_cast<double>(file.size));
    return static_cast<ssize_t>(taken);
}

}  // namespace

extern "C" {

// The conversion of the `length` bytes at `expression`, as stepsjson gives
// it, zero-terminated; null where memory ran out. The caller frees it.
EMSCRIPTEN_KEEPALIVE char* pageconvert(const char* expression, int length) {
    try {
        const std::string json = stepsjson(std::string_view(expression, static_cast<std::size_t>(length)));
        char* copy = static_cast<char*>(std::malloc(json.size() + 1));
        if (copy != nullptr) {
            std::memcpy(copy, json.c_str(), json.size() + 1);
        }
        return copy;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// The program's run over the `size` bytes of a file named `name`, with
// --steps where `steps` is not 0: its output, its messages and its exit
// code, as the program gives them. Null where not even the record fits.
EMSCRIPTEN_KEEPALIVE PageRun* pagerun(const char* name, const char* bytes, int size, int steps) {
    auto* run = static_cast<PageRun*>(std::calloc(1, sizeof(PageRun)));
    if (run == nullptr) {
        return nullptr;
    }
    FileBytes file{bytes, static_cast<std::size_t>(size), 0};
    std::FILE* input = fopencookie(&file, "r", cookie_io_functions_t{readbytes, nullptr, nullptr, nullptr});
    std::FILE* output = open_memstream(&run->output, &run->outputSize);
    std::FILE* errors = open_memstream(&run->errors, &run->errorsSize);
    if (input == nullptr || output == nullptr || errors == nullptr) {
        const FatalExit& outOfMemory = fatalexit(FatalCase::OutOfMemory);
        if (input != nullptr) {
            std::fclose(input);
        }
        if (output != nullptr) {
            std::fclose(output);
        }
        if (errors != nullptr) {
            std::fputs(outOfMemory.format, errors);
            std::fclose(errors);
        }
        run->exitCode = outOfMemory.exitCode;
        return run;
    }
    ConversionSettings settings;
    settings.input = input;
    settings.steps = steps != 0;
    run->exitCode = runconversion(name, output, errors, settings);
    std::fclose(output);
    std::fclose(errors);
    return run;
}

// The message and the exit code of memory running out, for a run that
// could not even start.
EMSCRIPTEN_KEEPALIVE const char* pageoutofmemory() {
    return fatalexit(FatalCase::OutOfMemory).format;
}
EMSCRIPTEN_KEEPALIVE int pageoutofmemoryexit() {
    return fatalexit(FatalCase::OutOfMemory).exitCode;
}

// What exit code `code` of a run means, as the usage text says it.
EMSCRIPTEN_KEEPALIVE const char* pageexitmeaning(int code) {
    for (const FatalExit& fatal : FATAL_EXITS) {
        if (fatal.exitCode == code) {
            return fatal.summary;
        }
    }
    return COMPLETED_SUMMARY;
}

EMSCRIPTEN_KEEPALIVE const char* pagerunoutput(const PageRun* run) {
    return run->output;
}
EMSCRIPTEN_KEEPALIVE int pagerunoutputsize(const PageRun* run) {
    return static_cast<int>(run->outputSize);
}
EMSCRIPTEN_KEEPALIVE const char* pagerunerrors(const PageRun* run) {
    return run->errors;
}
EMSCRIPTEN_KEEPALIVE int pagerunerrorssize(const PageRun* run) {
    return static_cast<int>(run->errorsSize);
}
EMSCRIPTEN_KEEPALIVE int pagerunexit(const PageRun* run) {
    return run->exitCode;
}
EMSCRIPTEN_KEEPALIVE void pagerunfree(PageRun* run) {
    std::free(run->output);
    std::free(run->errors);
    std::free(run);
}
}
