// The line reader over arbitrary stream bytes. A model reads the same bytes
// in the simplest way (turn every CR LF into LF, cut pieces of at most 99
// characters ending at a line feed, then clean each piece) and every line
// the reader returns must be the model's, in order, until both run out.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "expression.h"
#include "run.h"

namespace {

bool istrim(char character) {
    return character == '\n' || character == '\t' || character == ' ';
}

std::vector<std::string> modellines(const std::uint8_t* data, std::size_t size) {
    std::string translated;
    for (std::size_t index = 0; index < size; ++index) {
        if (data[index] == '\r' && index + 1 < size && data[index + 1] == '\n') {
            continue;
        }
        translated += static_cast<char>(data[index]);
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < translated.size()) {
        std::size_t end = start;
        while (end < translated.size() && end - start < LINE_CAPACITY - 1) {
            if (translated[end++] == '\n') {
                break;
            }
        }
        std::string line = translated.substr(start, end - start);
        line = line.substr(0, line.find('\0'));
        const std::size_t first = line.find_first_not_of(" \t\n");
        line =
            first == std::string::npos ? std::string() : line.substr(first, line.find_last_not_of(" \t\n") + 1 - first);
        for (char& character : line) {
            if (character >= 'A' && character <= 'Z') {
                character = static_cast<char>(character + 32);
            }
        }
        lines.push_back(line);
        start = end;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr || std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::rewind(file);
    InputFile input = attachinputfile(file);

    const std::vector<std::string> expected = modellines(data, size);
    char lineBuffer[LINE_CAPACITY];
    std::size_t count = 0;
    while (const char* line = mfgets(lineBuffer, LINE_CAPACITY, &input)) {
        const std::string text = line;
        if (text.size() > LINE_CAPACITY - 1 || (!text.empty() && (istrim(text.front()) || istrim(text.back())))) {
            std::abort();
        }
        for (const char character : text) {
            if (character >= 'A' && character <= 'Z') {
                std::abort();
            }
        }
        if (count >= expected.size() || expected[count] != text) {
            std::abort();
        }
        ++count;
    }
    // Every byte of the stream was accounted for: the reads took all pieces.
    if (count != expected.size() || std::fgetc(file) != EOF) {
        std::abort();
    }
    closeinputfile(input);
    return 0;
}
