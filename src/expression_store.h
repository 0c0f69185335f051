#ifndef POSTFIX_EXPRESSION_STORE_H
#define POSTFIX_EXPRESSION_STORE_H

// The expression store: the cleaned expressions of the input file, in file
// order, kept from the moment each line is read until the report is written.
//
// Each expression is stored zero-terminated, packed into chunks of
// EXPRESSION_CHUNK_SIZE bytes that are added as lines arrive, so the memory
// follows the lines actually read, not the count line's promise.

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

inline constexpr std::size_t EXPRESSION_CHUNK_SIZE = std::size_t{1} << 20;

struct ExpressionStore {
    std::vector<std::string> chunks;
};

// Appends a copy of the zero-terminated `expression`. Throws std::bad_alloc
// when the storage cannot be had; the expressions stored before stay.
void storeexpression(ExpressionStore& store, const char* expression);

// Calls `visit(text, length)` for each stored expression in order, with its
// zero-terminated text and length, for as long as `visit` returns true.
template <typename Visit>
void visitexpressions(const ExpressionStore& store, Visit visit) {
    for (const std::string& chunk : store.chunks) {
        for (std::size_t offset = 0; offset < chunk.size();) {
            const char* expression = chunk.data() + offset;
            const std::size_t length = std::strlen(expression);
            if (!visit(expression, length)) {
                return;
            }
            offset += length + 1;
        }
    }
}

#endif
