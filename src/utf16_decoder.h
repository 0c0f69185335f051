#ifndef POSTFIX_UTF16_DECODER_H
#define POSTFIX_UTF16_DECODER_H

// The UTF-16 decoder: the text of a file that opens with a UTF-16 mark,
// FF FE (little-endian) or FE FF (big-endian), made into UTF-8 a block at
// a time as the file is read. A surrogate pair is one character; a
// surrogate without its partner, and an odd byte that ends the file, are
// each U+FFFD (EF BF BD).

#include <cstddef>
#include <cstdio>
#include <memory>

namespace postfix {

// A UTF-16 file's bytes as read, before they become text. `units` is
// allocated by the first decodeblock; until then the file's first bytes
// wait in the caller's block, where startdecoding saw them.
struct Utf16Decoder {
    bool bigEndian = false;
    std::unique_ptr<char[]> units;  // `capacity` bytes
    std::size_t capacity = 0;
    std::size_t position = 0;  // the next byte of `units` to make into text
    std::size_t length = 0;    // the bytes held in `units`
    bool ended = false;        // the file has no more bytes, or its read failed
    bool failed = false;       // a read of the file failed
};

// True where the `length` bytes that open a file, at `first`, begin with a
// UTF-16 mark: the decoder is then set to their byte order, and takes the
// bytes after the mark, which stay at `first` until the first decodeblock.
bool startdecoding(Utf16Decoder& decoder, const char* first, std::size_t length);

// Fills `block`, of `size` bytes (at least 4), with whole UTF-8 characters
// of the file's next bytes, the ones that startdecoding left in `block`
// first. Returns the bytes made, 0 at the file's end or after a read error
// (`failed`); the first call allocates `size` bytes, and std::bad_alloc
// leaves it where they cannot be had.
std::size_t decodeblock(Utf16Decoder& decoder, std::FILE* file, char* block, std::size_t size);

// Releases the decoder's bytes; safe to call again.
void enddecoding(Utf16Decoder& decoder);

}  // namespace postfix

#endif
