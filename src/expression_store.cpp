#include "expression_store.h"

#include <algorithm>

void storeexpression(ExpressionStore& store, const char* expression) {
    const std::size_t length = std::strlen(expression);
    if (store.chunks.empty() || store.chunks.back().capacity() - store.chunks.back().size() < length + 1) {
        store.chunks.emplace_back();
        store.chunks.back().reserve(std::max(EXPRESSION_CHUNK_SIZE, length + 1));
    }
    std::string& chunk = store.chunks.back();
    chunk.append(expression, length);
    chunk.push_back('\0');
}
