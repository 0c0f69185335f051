#ifndef POSTFIX_TESTS_STREAM_BYTES_H
#define POSTFIX_TESTS_STREAM_BYTES_H

// What a test's temporary stream holds.

#include <cstdio>
#include <string>

// Every byte of `stream`, read from its start; the stream is closed.
inline std::string drainstream(std::FILE* stream) {
    std::string bytes;
    std::rewind(stream);
    char block[4096];
    for (std::size_t taken; (taken = std::fread(block, 1, sizeof block, stream)) > 0;) {
        bytes.append(block, taken);
    }
    std::fclose(stream);
    return bytes;
}

#endif
