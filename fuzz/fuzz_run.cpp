// The whole run, in process, over arbitrary file contents, with standard
// output and standard error captured. Each run ends with one of its own
// outcomes: the banner first, then a completed report and exit 0 with
// nothing on standard error, or a fatal message and its exit code.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "run.h"
#include "stream_bytes.h"

namespace postfix {

int fuzzrun(const std::uint8_t* data, std::size_t size) {
    char path[] = "/tmp/fuzz-run-infix-XXXXXX";
    const int descriptor = mkstemp(path);
    FUZZ_CHECK(descriptor >= 0 && write(descriptor, data, size) == static_cast<ssize_t>(size),
               "the input file could not be written");
    close(descriptor);

    std::FILE* output = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    const int exitCode = runconversion(path, output, errors);
    unlink(path);

    const std::string written = drainstream(output);
    const std::string failure = drainstream(errors);

    FUZZ_CHECK(written.compare(0, std::strlen(BANNER), BANNER) == 0, "the output does not begin with the banner");
    if (exitCode == 0) {
        FUZZ_CHECK(failure.empty(), "a completed run wrote on standard error");
        FUZZ_CHECK(written.find(REPORT_HEADER) != std::string::npos, "a completed run wrote no report");
    } else {
        FUZZ_CHECK(exitCode == fatalexit(FatalCase::CountLineUnreadable).exitCode ||
                       exitCode == fatalexit(FatalCase::ExpressionLineMissing).exitCode,
                   "a run ended with an exit code that a file cannot cause");
        FUZZ_CHECK(failure.starts_with("\nFATAL ERROR!\n"), "a failed run wrote no fatal message");
        FUZZ_CHECK(written == BANNER, "a failed run wrote more than the banner");
    }
    return 0;
}

}  // namespace postfix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return postfix::fuzzrun(data, size);
}
