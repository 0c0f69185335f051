#ifndef POSTFIX_LINE_READER_H
#define POSTFIX_LINE_READER_H

// The line reader: hands the run one cleaned line of the input file at a
// time, in the caller's line buffer.
//
// The file is opened in binary mode on every platform and read in blocks of
// INPUT_BLOCK_SIZE bytes. The reader itself takes each carriage return that
// a line feed follows as that line feed alone, so a file reads alike
// everywhere, whichever line ends it was written with; any other carriage
// return is an ordinary character.
//
// Encodings: a UTF-8 byte order mark (EF BB BF) as the file's first three
// bytes is skipped, as if the file had none; those bytes anywhere else are
// ordinary characters. A file that opens with a UTF-16 mark is read as the
// UTF-8 text that the UTF-16 decoder makes of it (utf16_decoder.h). Without
// a mark nothing is guessed.

#include <cstddef>
#include <cstdio>
#include <memory>

#include "utf16_decoder.h"

namespace postfix {

inline constexpr std::size_t INPUT_BLOCK_SIZE = std::size_t{1} << 16;

// The input file and the block of it that is being read. `file` is null when
// the file could not be opened; `outOfMemory` then tells that the platform
// lacked the memory to open it. Once a read has failed, every later read
// fails too (`failed`).
struct InputFile {
    std::FILE* file = nullptr;
    std::unique_ptr<char[]> block;  // INPUT_BLOCK_SIZE bytes
    std::size_t position = 0;       // the next unread byte of the block
    std::size_t length = 0;         // the bytes held in the block
    bool failed = false;
    bool outOfMemory = false;
    bool utf16 = false;  // the file opened with a UTF-16 mark: its blocks are the decoder's text
    Utf16Decoder decoder;
};

// Opens `path` for reading, for the caller to close with closeinput. Where
// it cannot be opened, or names a folder, `file` is null, with `outOfMemory`
// set where memory was wanting; where the block cannot be had,
// std::bad_alloc leaves with nothing opened.
InputFile openinput(const char* path);

// Takes over an open stream, read from its current position as if the file
// began there (a byte order mark there is skipped); the record holds the
// stream from then on. Throws std::bad_alloc, having closed the stream, when
// the block cannot be had.
InputFile attachinput(std::FILE* file);

// Closes the file, if open, and releases the block; safe to call again.
void closeinput(InputFile& input);

// Lower-cases the bytes 'A' to 'Z' of a zero-terminated text in place;
// every other byte keeps its value. Returns `text`.
char* smallcaps(char* text);

// Reads the next line, at most `size` - 1 bytes of it (the rest is the next
// read), into `buffer`, and returns it cleaned inside `buffer`: ended at a
// zero byte, trimmed of line feeds, tabs and blanks at both ends, and
// lower-cased. Returns null at the end of the file, once a read has failed
// (as fgets does, even partway), and where `size` is below 2. Throws
// std::bad_alloc, the file still held, where a UTF-16 file's first read
// finds no memory.
char* mfgets(char* buffer, int size, InputFile* input);

// mfgets that also gives the cleaned line's length, when `length` is not
// null, so that the caller need not measure it again.
char* readcleaned(char* buffer, int size, InputFile* input, std::size_t* length);

}  // namespace postfix

#endif
