// The whole run, in process, over arbitrary file contents, with standard
// output and standard error captured. Each run ends with one of its own
// outcomes: the banner first, then a completed report and exit 0 with
// nothing on standard error, or a fatal message and its exit code.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "run.h"

namespace {

std::string contents(std::FILE* file) {
    std::string bytes;
    std::rewind(file);
    char block[4096];
    std::size_t taken = 0;
    while ((taken = std::fread(block, 1, sizeof block, file)) > 0) {
        bytes.append(block, taken);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char path[] = "/tmp/fuzz-run-infix-XXXXXX";
    const int descriptor = mkstemp(path);
    if (descriptor < 0 || write(descriptor, data, size) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    close(descriptor);

    std::FILE* output = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    const int exitCode = runconversion(path, output, errors);
    unlink(path);

    const std::string written = contents(output);
    const std::string failure = contents(errors);
    std::fclose(output);
    std::fclose(errors);

    if (written.compare(0, std::strlen(BANNER), BANNER) != 0) {
        std::abort();
    }
    if (exitCode == 0) {
        if (!failure.empty() || written.find(REPORT_HEADER) == std::string::npos) {
            std::abort();
        }
    } else if ((exitCode != EXIT_COUNT_LINE_UNREADABLE && exitCode != EXIT_EXPRESSION_LINE_MISSING) ||
               failure.compare(0, 14, "\nFATAL ERROR!\n") != 0 || written != BANNER) {
        std::abort();
    }
    return 0;
}
