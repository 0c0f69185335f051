// The expression store: each expression appended to the last chunk, or to
// a new one once the last is full.

#include "expression_store.h"

#include <algorithm>
#include <cstring>

#include "byte_block.h"

namespace postfix {

void storeexpression(ExpressionStore& store, const char* expression, std::size_t length) {
    length = std::min(length, LONGEST_STORED);
    const std::size_t needed = storedsize(length);
    if (store.chunks.empty() || EXPRESSION_CHUNK_SIZE - store.chunks.back().used < needed) {
        // The record is made room for first, so that a chunk once allocated
        // is always held.
        store.chunks.reserve(store.chunks.size() + 1);
        store.chunks.push_back({newblock(EXPRESSION_CHUNK_SIZE), 0});
    }
    ExpressionChunk& chunk = store.chunks.back();
    char* place = chunk.bytes.get() + chunk.used;
    place[0] = static_cast<char>(length);
    std::memcpy(place + 1, expression, length);
    place[length + 1] = '\0';
    chunk.used += needed;
}

}  // namespace postfix
