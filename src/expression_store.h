#ifndef POSTFIX_EXPRESSION_STORE_H
#define POSTFIX_EXPRESSION_STORE_H

// The expression store: the cleaned expressions of the input file, in file
// order, kept from the moment each line is read until the report is written.
//
// The expressions are packed into chunks of EXPRESSION_CHUNK_SIZE bytes that
// are added as lines arrive, so the memory follows the lines actually read,
// not the count line's promise. Each is stored as one byte of length, its
// text and a terminating zero, so that neither the listing nor the report
// measures it again.

#include <cstddef>
#include <memory>
#include <vector>

namespace postfix {

inline constexpr std::size_t EXPRESSION_CHUNK_SIZE = std::size_t{1} << 20;

// The longest expression the store takes: the length must fit its byte.
inline constexpr std::size_t LONGEST_STORED = 255;

// The bytes that an expression of `length` takes in a chunk.
constexpr std::size_t storedsize(std::size_t length) {
    return length + 2;
}

struct ExpressionChunk {
    std::unique_ptr<char[]> bytes;  // EXPRESSION_CHUNK_SIZE bytes
    std::size_t used;
};

struct ExpressionStore {
    std::vector<ExpressionChunk> chunks;
};

// Appends a copy of the `length` bytes of `expression`, at most
// LONGEST_STORED (a longer one is cut there). Throws std::bad_alloc when the
// storage cannot be had; the expressions stored before stay.
void storeexpression(ExpressionStore& store, const char* expression, std::size_t length);

// Calls `visit(text, length)` for each stored expression in order, with its
// zero-terminated text and length, for as long as `visit` returns true.
template <typename Visit>
void visitexpressions(const ExpressionStore& store, Visit visit) {
    for (const ExpressionChunk& chunk : store.chunks) {
        for (std::size_t offset = 0; offset < chunk.used;) {
            const char* stored = chunk.bytes.get() + offset;
            const auto length = static_cast<std::size_t>(static_cast<unsigned char>(stored[0]));
            if (!visit(stored + 1, length)) {
                return;
            }
            offset += storedsize(length);
        }
    }
}

}  // namespace postfix

#endif
