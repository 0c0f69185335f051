// The UTF-16 decoder: the units read from the file, each character made
// into UTF-8, surrogate pairs joined and lone surrogates replaced.

#include "utf16_decoder.h"

#include <cstdint>
#include <cstring>

#include "byte_block.h"

namespace postfix {

namespace {

constexpr char LITTLE_ENDIAN_MARK[] = {'\xFF', '\xFE'};
constexpr char BIG_ENDIAN_MARK[] = {'\xFE', '\xFF'};
constexpr std::size_t MARK_SIZE = sizeof LITTLE_ENDIAN_MARK;

constexpr std::uint32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr std::size_t LONGEST_CHARACTER = 4;  // the bytes of a UTF-8 character, at most
constexpr std::size_t SURROGATE_PAIR = 4;     // the bytes of a UTF-16 surrogate pair
constexpr unsigned BYTE_BITS = 8;

constexpr std::uint32_t HIGH_SURROGATES = 0xD800;  // the first; low ones follow them
constexpr std::uint32_t LOW_SURROGATES = 0xDC00;
constexpr std::uint32_t SURROGATES_END = 0xE000;
constexpr std::uint32_t SUPPLEMENTARY_PLANES = 0x10000;
constexpr unsigned SURROGATE_BITS = 10;

// UTF-8: the first code point that needs 2, 3 and 4 bytes, the lead byte's
// marks for each length, and the six bits that each continuation byte holds.
constexpr std::uint32_t LENGTH_LIMITS[] = {0x80, 0x800, 0x10000};
constexpr std::uint32_t LEAD_MARKS[] = {0, 0, 0xC0, 0xE0, 0xF0};
constexpr std::uint32_t CONTINUATION_MARK = 0x80;
constexpr std::uint32_t CONTINUATION_MASK = 0x3F;
constexpr unsigned CONTINUATION_BITS = 6;

// Takes more of the file's bytes, keeping at the front of `units` those
// not yet made into text.
void takeunits(Utf16Decoder& decoder, std::FILE* file) {
    const std::size_t kept = decoder.length - decoder.position;
    std::memmove(decoder.units.get(), decoder.units.get() + decoder.position, kept);
    decoder.position = 0;
    const std::size_t taken = std::fread(decoder.units.get() + kept, 1, decoder.capacity - kept, file);
    decoder.length = kept + taken;
    if (taken == 0) {
        decoder.ended = true;
        decoder.failed = std::ferror(file) != 0;
    }
}

// Writes the code point `code` in UTF-8 at `to`; returns the bytes written.
std::size_t writeutf8(char* to, std::uint32_t code) {
    const std::size_t length = code < LENGTH_LIMITS[0]   ? 1
                               : code < LENGTH_LIMITS[1] ? 2
                               : code < LENGTH_LIMITS[2] ? 3
                                                         : 4;
    for (std::size_t index = length - 1; index > 0; --index) {
        to[index] = static_cast<char>(static_cast<unsigned char>(CONTINUATION_MARK | (code & CONTINUATION_MASK)));
        code >>= CONTINUATION_BITS;
    }
    to[0] = static_cast<char>(static_cast<unsigned char>(LEAD_MARKS[length] | code));
    return length;
}

}  // namespace

bool startdecoding(Utf16Decoder& decoder, const char* first, std::size_t length) {
    if (length < MARK_SIZE) {
        return false;
    }
    const bool littleEndian = std::memcmp(first, LITTLE_ENDIAN_MARK, MARK_SIZE) == 0;
    if (!littleEndian && std::memcmp(first, BIG_ENDIAN_MARK, MARK_SIZE) != 0) {
        return false;
    }
    decoder.bigEndian = !littleEndian;
    decoder.position = MARK_SIZE;
    decoder.length = length;
    return true;
}

std::size_t decodeblock(Utf16Decoder& decoder, std::FILE* file, char* block, std::size_t size) {
    if (decoder.units == nullptr) {
        // The file's first bytes, its mark among them, are still in the
        // block, where they were read before the mark was seen.
        decoder.units = newblock(size);
        decoder.capacity = size;
        std::memcpy(decoder.units.get(), block, decoder.length);
    }
    const auto unitat = [&decoder](std::size_t offset) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(decoder.units.get() + offset);
        return decoder.bigEndian ? std::uint32_t{bytes[0]} << BYTE_BITS | std::uint32_t{bytes[1]}
                                 : std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << BYTE_BITS;
    };
    std::size_t made = 0;
    while (made + LONGEST_CHARACTER <= size) {
        const std::size_t left = decoder.length - decoder.position;
        if (left < SURROGATE_PAIR && !decoder.ended) {
            takeunits(decoder, file);
            continue;
        }
        if (left == 0) {
            break;
        }
        std::uint32_t code = REPLACEMENT_CHARACTER;
        std::size_t used = left == 1 ? 1 : 2;
        if (left >= 2) {
            const std::uint32_t unit = unitat(decoder.position);
            const std::uint32_t next = left >= SURROGATE_PAIR ? unitat(decoder.position + 2) : 0;
            if (unit < HIGH_SURROGATES || unit >= SURROGATES_END) {
                code = unit;
            } else if (unit < LOW_SURROGATES && next >= LOW_SURROGATES && next < SURROGATES_END) {
                code = SUPPLEMENTARY_PLANES + ((unit - HIGH_SURROGATES) << SURROGATE_BITS) + (next - LOW_SURROGATES);
                used = SURROGATE_PAIR;
            }
        }
        made += writeutf8(block + made, code);
        decoder.position += used;
    }
    return made;
}

void enddecoding(Utf16Decoder& decoder) {
    decoder.units.reset();
}

}  // namespace postfix
