#include "line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// The bytes that trimming cuts off both ends of a line.
bool trimmable(char character) {
    return character == '\n' || character == '\t' || character == ' ';
}

// Takes the next block of the file; false at its end or after a read error.
bool refill(InputFile& input) {
    input.position = 0;
    input.length = 0;
    if (input.failed) {
        return false;
    }
    input.length = std::fread(input.block.get(), 1, INPUT_BLOCK_SIZE, input.file);
    if (input.length == 0) {
        input.failed = std::ferror(input.file) != 0;
        return false;
    }
    return true;
}

// The bounded line read: bytes up to and including the first line feed, at
// most `limit` of them, with each carriage return that a line feed follows
// taken as that line feed alone. Returns how many bytes went to `buffer`.
std::size_t readline(char* buffer, std::size_t limit, InputFile& input) {
    std::size_t taken = 0;
    while (taken < limit) {
        if (input.position == input.length && !refill(input)) {
            break;
        }
        const char* next = input.block.get() + input.position;
        const std::size_t available = std::min(limit - taken, input.length - input.position);
        const auto* lineFeed = static_cast<const char*>(std::memchr(next, '\n', available));
        std::size_t span = lineFeed != nullptr ? static_cast<std::size_t>(lineFeed - next) + 1 : available;
        const auto* carriageReturn = static_cast<const char*>(std::memchr(next, '\r', span));
        if (carriageReturn == nullptr) {
            std::memcpy(buffer + taken, next, span);
            taken += span;
            input.position += span;
            if (lineFeed != nullptr) {
                break;
            }
            continue;
        }
        // A carriage return: it pairs with a line feed that follows it, in
        // this block or as the first byte of the next one.
        span = static_cast<std::size_t>(carriageReturn - next);
        std::memcpy(buffer + taken, next, span);
        taken += span;
        input.position += span + 1;
        if (input.position == input.length) {
            refill(input);
        }
        if (input.position < input.length && input.block[input.position] == '\n') {
            ++input.position;
            buffer[taken++] = '\n';
            break;
        }
        buffer[taken++] = '\r';
    }
    return taken;
}

// Takes the first block and steps over a UTF-8 byte order mark that opens
// the file, as editors on Windows write it; anywhere else those bytes are
// ordinary characters.
void startreading(InputFile& input) {
    constexpr char BYTE_ORDER_MARK[] = {'\xEF', '\xBB', '\xBF'};
    if (refill(input) && input.length >= sizeof BYTE_ORDER_MARK &&
        std::memcmp(input.block.get(), BYTE_ORDER_MARK, sizeof BYTE_ORDER_MARK) == 0) {
        input.position = sizeof BYTE_ORDER_MARK;
    }
}

}  // namespace

InputFile openinput(const char* path) {
    std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(INPUT_BLOCK_SIZE);
    errno = 0;
    std::FILE* file = std::fopen(path, "rb");
    const bool outOfMemory = file == nullptr && errno == ENOMEM;
    InputFile input{file, std::move(block), 0, 0, false, outOfMemory};
    if (file != nullptr) {
        startreading(input);
    }
    return input;
}

InputFile attachinput(std::FILE* file) {
    InputFile input{file, std::make_unique_for_overwrite<char[]>(INPUT_BLOCK_SIZE), 0, 0, false, false};
    startreading(input);
    return input;
}

void closeinput(InputFile& input) {
    if (input.file != nullptr) {
        std::fclose(input.file);
        input.file = nullptr;
    }
    input.block.reset();
}

// Eight bytes at a time: a byte is a capital when its low seven bits lie in
// 65..90 and its top bit is clear; adding 32 is then setting bit 5.
char* smallcaps(char* text) {
    constexpr std::size_t WORD = sizeof(std::uint64_t);
    constexpr std::uint64_t ONES = 0x0101010101010101ULL;
    constexpr std::uint64_t TOP_BITS = 0x8080808080808080ULL;
    const std::size_t length = std::strlen(text);
    char* character = text;
    for (char* const wordsEnd = text + length - length % WORD; character != wordsEnd; character += WORD) {
        std::uint64_t word;
        std::memcpy(&word, character, WORD);
        const std::uint64_t low = word & ~TOP_BITS;
        const std::uint64_t fromA = low + (0x80 - 'A') * ONES;
        const std::uint64_t beyondZ = low + (0x80 - 'Z' - 1) * ONES;
        word |= ((fromA ^ beyondZ) & ~word & TOP_BITS) >> 2;
        std::memcpy(character, &word, WORD);
    }
    for (char* const end = text + length; character != end; ++character) {
        if (*character >= 'A' && *character <= 'Z') {
            *character = static_cast<char>(*character + ('a' - 'A'));
        }
    }
    return text;
}

char* mfgets(char* buffer, int size, InputFile* input) {
    if (size < 2) {
        return nullptr;
    }
    const std::size_t taken = readline(buffer, static_cast<std::size_t>(size) - 1, *input);
    if (taken == 0 || input->failed) {
        return nullptr;
    }
    buffer[taken] = '\0';

    // A zero byte inside the line ends the string.
    const auto* zero = static_cast<const char*>(std::memchr(buffer, '\0', taken));
    char* start = buffer;
    char* stop = zero != nullptr ? buffer + (zero - buffer) : buffer + taken;
    while (start < stop && trimmable(*start)) {
        ++start;
    }
    while (stop > start && trimmable(stop[-1])) {
        *--stop = '\0';
    }
    return smallcaps(start);
}
