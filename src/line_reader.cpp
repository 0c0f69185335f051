// The line reader: the input file's blocks (a UTF-16 file's from its
// decoder), the bounded line read with its CR LF pairing (a whole line at
// once where the block holds it, a byte at a time at the edges), and the
// cleaning of each line.

#include "line_reader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "byte_block.h"
#include "platform.h"
#include "trim_set.h"

namespace postfix {

namespace {

// Takes the next block of the file; false at its end or after a read error.
bool refill(InputFile& input) {
    input.position = 0;
    input.length = 0;
    if (input.failed) {
        return false;
    }
    if (input.utf16) {
        input.length = decodeblock(input.decoder, input.file, input.block.get(), INPUT_BLOCK_SIZE);
        input.failed = input.length == 0 && input.decoder.failed;
        return input.length != 0;
    }
    input.length = std::fread(input.block.get(), 1, INPUT_BLOCK_SIZE, input.file);
    if (input.length == 0) {
        input.failed = std::ferror(input.file) != 0;
        return false;
    }
    return true;
}

constexpr std::size_t WORD = sizeof(std::uint64_t);
constexpr std::uint64_t ONES = 0x0101010101010101ULL;
constexpr std::uint64_t TOP_BITS = 0x8080808080808080ULL;

// The bytes that stop the copy of a line: the line feed, the carriage
// return (which may pair with a line feed) and the zero byte (which ends the
// line's text, though not the line).
constexpr bool stopsline(char character) {
    return character == '\n' || character == '\r' || character == '\0';
}

// The word with each capital A to Z among its eight bytes lower-cased: a
// byte is a capital when its low seven bits lie in 65..90 and its top bit
// is clear; adding 32 is then setting bit 5.
constexpr std::uint64_t lowerword(std::uint64_t word) {
    const std::uint64_t low = word & ~TOP_BITS;
    const std::uint64_t fromA = low + (0x80 - 'A') * ONES;
    const std::uint64_t beyondZ = low + (0x80 - 'Z' - 1) * ONES;
    return word | (((fromA ^ beyondZ) & ~word & TOP_BITS) >> 2);
}

constexpr char lowerbyte(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character + ('a' - 'A')) : character;
}

// Copies `from[span]` onwards to `to`, lower-cased, a byte at a time, up to
// the first byte that stops the line or `available`; returns where it
// stopped.
std::size_t copybytes(char* to, const char* from, std::size_t span, std::size_t available) {
    for (; span < available && !stopsline(from[span]); ++span) {
        to[span] = lowerbyte(from[span]);
    }
    return span;
}

// How many bytes of `from`, at most `available`, come before the first byte
// that stops the line. They are copied to `to` lower-cased, as may be, in
// whole words, some bytes after them, all within the first `available`
// bytes of `to`. (Lower-casing before the trim gives what lower-casing after
// it gives: no trim byte is a letter.) Eight bytes at a time on a
// little-endian machine, whose first byte in memory is a word's lowest.
// Word-wise rather than a byte at a time: 120.3 -> 115.5 instructions a
// byte on the dense profile, 113.5 -> 107.1 on the realistic one.
std::size_t copylowered(char* to, const char* from, std::size_t available) {
    std::size_t span = 0;
    if constexpr (std::endian::native == std::endian::little) {
        while (span + WORD <= available) {
            std::uint64_t word;
            std::memcpy(&word, from + span, WORD);
            const std::uint64_t lowered = lowerword(word);
            std::memcpy(to + span, &lowered, WORD);
            // Every byte that stops the line lies below 14, as few others
            // do; the top bit of the first such byte is the lowest set.
            const std::uint64_t controls = (word - 14 * ONES) & ~word & TOP_BITS;
            if (controls == 0) {
                span += WORD;
                continue;
            }
            const std::size_t control = span + static_cast<std::size_t>(std::countr_zero(controls)) / 8;
            if (stopsline(from[control])) {
                return control;
            }
            span = control + 1;
        }
    }
    return copybytes(to, from, span, available);
}

// One bounded line read, as copied to the caller's buffer.
struct LineRead {
    std::size_t taken;  // bytes read, the line feed that ends the line among them
    std::size_t end;    // where the line's text ends: its first zero byte, or
                        // its line feed, or `taken`; the buffer holds the text
                        // up to there
};

// The bounded line read: bytes up to and including the first line feed, at
// most `limit` of them, with each carriage return that a line feed follows
// taken as that line feed alone, in every case that the file can give: a
// line across two blocks, a zero byte, a carriage return alone. A byte at a
// time, as these are rare.
LineRead readpieces(char* buffer, std::size_t limit, InputFile& input) {
    std::size_t taken = 0;
    std::size_t zero = limit;
    while (taken < limit) {
        if (input.position == input.length && !refill(input)) {
            break;
        }
        const char* next = input.block.get() + input.position;
        const std::size_t available = std::min(limit - taken, input.length - input.position);
        const std::size_t span = copybytes(buffer + taken, next, 0, available);
        taken += span;
        input.position += span;
        if (span == available) {
            continue;  // the limit, or the end of the block
        }
        const char stop = next[span];
        ++input.position;
        if (stop == '\n') {
            buffer[taken++] = '\n';
            break;
        }
        if (stop == '\0') {
            zero = std::min(zero, taken);
            buffer[taken++] = '\0';
            continue;
        }
        // A carriage return: it pairs with a line feed that follows it, in
        // this block or as the first byte of the next one.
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
    return {taken, std::min(zero, taken)};
}

// The bounded line read, taken at once where the block holds the whole read
// and nothing but its line feed or CR LF stops it, as for nearly every line;
// else by the pieces that the file gives. The whole-line path: 122.6 ->
// 115.4 instructions a byte on the dense profile, 115.0 -> 107.1 on the
// realistic one.
LineRead readline(char* buffer, std::size_t limit, InputFile& input) {
    if (input.position < input.length) {
        const char* next = input.block.get() + input.position;
        const std::size_t held = input.length - input.position;
        const std::size_t available = std::min(limit, held);
        const std::size_t span = copylowered(buffer, next, available);
        if (span == limit) {
            // A line too long for one read: its first `limit` bytes.
            input.position += span;
            return {span, span};
        }
        if (span < available) {
            std::size_t taken = 0;
            if (next[span] == '\n') {
                taken = 1;
            } else if (next[span] == '\r' && span + 1 < held && next[span + 1] == '\n') {
                taken = 2;
            }
            if (taken != 0) {
                // The line feed would be trimmed: the text ends before it.
                input.position += span + taken;
                return {span + 1, span};
            }
        }
    }
    return readpieces(buffer, limit, input);
}

// Lower-cases the `length` bytes of `text`, eight at a time.
void lowercase(char* text, std::size_t length) {
    char* character = text;
    for (char* const wordsEnd = text + length - length % WORD; character != wordsEnd; character += WORD) {
        std::uint64_t word;
        std::memcpy(&word, character, WORD);
        word = lowerword(word);
        std::memcpy(character, &word, WORD);
    }
    for (char* const end = text + length; character != end; ++character) {
        *character = lowerbyte(*character);
    }
}

// Takes the first block and reads the byte order mark that opens the file,
// as editors on Windows write it: a UTF-8 mark is stepped over; after a
// UTF-16 mark the block's bytes wait for the decoder, which the first read
// asks for text. Anywhere else those bytes are ordinary characters.
void startreading(InputFile& input) {
    constexpr char UTF8_MARK[] = {'\xEF', '\xBB', '\xBF'};
    if (!refill(input)) {
        return;
    }
    if (input.length >= sizeof UTF8_MARK && std::memcmp(input.block.get(), UTF8_MARK, sizeof UTF8_MARK) == 0) {
        input.position = sizeof UTF8_MARK;
        return;
    }
    if (startdecoding(input.decoder, input.block.get(), input.length)) {
        input.utf16 = true;
        input.position = 0;
        input.length = 0;
    }
}

}  // namespace

InputFile openinput(const char* path) {
    InputFile input;
    input.block = newblock(INPUT_BLOCK_SIZE);
    errno = 0;
    input.file = openforreading(path);
    input.outOfMemory = input.file == nullptr && errno == ENOMEM;
    if (input.file != nullptr) {
        errno = 0;
        startreading(input);
        // POSIX systems open a folder for reading and fail its first read;
        // it is refused here, as where opening it fails. Telling it so costs
        // a readable file nothing.
        if (input.failed && errno == EISDIR) {
            std::fclose(input.file);
            input.file = nullptr;
        }
    }
    return input;
}

InputFile attachinput(std::FILE* file) {
    InputFile input;
    input.file = file;
    try {
        input.block = newblock(INPUT_BLOCK_SIZE);
    } catch (...) {
        std::fclose(file);
        throw;
    }
    startreading(input);
    return input;
}

void closeinput(InputFile& input) {
    if (input.file != nullptr) {
        std::fclose(input.file);
        input.file = nullptr;
    }
    input.block.reset();
    enddecoding(input.decoder);
}

char* smallcaps(char* text) {
    lowercase(text, std::strlen(text));
    return text;
}

char* readcleaned(char* buffer, int size, InputFile* input, std::size_t* length) {
    if (size < 2) {
        return nullptr;
    }
    const LineRead read = readline(buffer, static_cast<std::size_t>(size) - 1, *input);
    if (read.taken == 0 || input->failed) {
        return nullptr;
    }
    buffer[read.end] = '\0';

    // Trimming works inside the text, which ends at the first zero byte.
    char* start = buffer;
    char* stop = buffer + read.end;
    while (start < stop && trimmable(*start)) {
        ++start;
    }
    while (stop > start && trimmable(stop[-1])) {
        *--stop = '\0';
    }
    if (length != nullptr) {
        *length = static_cast<std::size_t>(stop - start);
    }
    return start;
}

char* mfgets(char* buffer, int size, InputFile* input) {
    return readcleaned(buffer, size, input, nullptr);
}

}  // namespace postfix
