// The line reader over arbitrary stream bytes, in every encoding it tells
// by a mark: every line the reader returns must be the byte-at-a-time
// model's, in order, until both run out.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "expression.h"
#include "fuzz_check.h"
#include "line_model.h"
#include "line_reader.h"

namespace postfix {

namespace {

bool istrim(char character) {
    return character == '\n' || character == '\t' || character == ' ';
}

}  // namespace

int fuzzreader(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::tmpfile();
    FUZZ_CHECK(file != nullptr && std::fwrite(data, 1, size, file) == size, "the input could not be written");
    std::rewind(file);
    InputFile input = attachinput(file);

    const std::vector<ModelLine> expected =
        modelfile(std::string_view(reinterpret_cast<const char*>(data), size), LINE_CAPACITY - 1);
    char lineBuffer[LINE_CAPACITY];
    std::size_t count = 0;
    while (const char* line = mfgets(lineBuffer, LINE_CAPACITY, &input)) {
        const std::string text = line;
        FUZZ_CHECK(text.size() <= LINE_CAPACITY - 1, "a line longer than one read");
        FUZZ_CHECK(text.empty() || (!istrim(text.front()) && !istrim(text.back())), "a line left untrimmed");
        FUZZ_CHECK(text.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos, "a capital left in a line");
        FUZZ_CHECK(count < expected.size(), "more lines than the model reads");
        FUZZ_CHECK(expected[count].text == text, "a line differs from the model's");
        ++count;
    }
    // Every byte of the stream was accounted for: the reads took all pieces.
    FUZZ_CHECK(count == expected.size(), "fewer lines than the model reads");
    FUZZ_CHECK(std::fgetc(file) == EOF, "bytes of the stream were left unread");
    closeinput(input);
    return 0;
}

}  // namespace postfix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return postfix::fuzzreader(data, size);
}
