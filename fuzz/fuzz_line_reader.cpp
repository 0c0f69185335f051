// The line reader over arbitrary stream bytes. A model reads the same bytes
// in the simplest way (drop a byte order mark that opens them, turn every
// CR LF into LF, cut pieces of at most 99 characters ending at a line feed,
// then clean each piece) and every line the reader returns must be the
// model's, in order, until both run out.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "expression.h"
#include "fuzz_check.h"
#include "line_reader.h"

namespace {

bool istrim(char character) {
    return character == '\n' || character == '\t' || character == ' ';
}

std::vector<std::string> modellines(const std::uint8_t* data, std::size_t size) {
    std::string translated;
    const bool marked = size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF;
    for (std::size_t index = marked ? 3 : 0; index < size; ++index) {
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
    FUZZ_CHECK(file != nullptr && std::fwrite(data, 1, size, file) == size, "the input could not be written");
    std::rewind(file);
    InputFile input = attachinput(file);

    const std::vector<std::string> expected = modellines(data, size);
    char lineBuffer[LINE_CAPACITY];
    std::size_t count = 0;
    while (const char* line = mfgets(lineBuffer, LINE_CAPACITY, &input)) {
        const std::string text = line;
        FUZZ_CHECK(text.size() <= LINE_CAPACITY - 1, "a line longer than one read");
        FUZZ_CHECK(text.empty() || (!istrim(text.front()) && !istrim(text.back())), "a line left untrimmed");
        FUZZ_CHECK(text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos, "a capital left in a line");
        FUZZ_CHECK(count < expected.size(), "more lines than the model reads");
        FUZZ_CHECK(expected[count] == text, "a line differs from the model's");
        ++count;
    }
    // Every byte of the stream was accounted for: the reads took all pieces.
    FUZZ_CHECK(count == expected.size(), "fewer lines than the model reads");
    FUZZ_CHECK(std::fgetc(file) == EOF, "bytes of the stream were left unread");
    closeinput(input);
    return 0;
}
