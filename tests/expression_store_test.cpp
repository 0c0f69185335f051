// The expression store, through its public walk: order, lengths and the
// texts survive any number of chunks, and a walk stops when asked to.

#include "expression_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> walk(const ExpressionStore& store) {
    std::vector<std::string> visited;
    visitexpressions(store, [&visited](const char* text, std::size_t length) {
        EXPECT_EQ(length, std::strlen(text));
        visited.emplace_back(text, length);
        return true;
    });
    return visited;
}

TEST(ExpressionStoreTest, KeepsEveryExpressionInOrderAcrossChunks) {
    ExpressionStore store;
    std::vector<std::string> expected;
    // Several chunks' worth of expressions of every length from 0 to 99.
    std::size_t stored = 0;
    for (int index = 0; stored < 3 * EXPRESSION_CHUNK_SIZE; ++index) {
        expected.push_back(std::string(static_cast<std::size_t>(index % 100), static_cast<char>('a' + index % 26)));
        storeexpression(store, expected.back().c_str());
        stored += expected.back().size() + 1;
    }
    EXPECT_EQ(expected, walk(store));
}

// Expressions that end one byte before a chunk's end, exactly at it, and one
// byte past it; each takes its length and the terminating zero.
TEST(ExpressionStoreTest, ExpressionsAtTheEndOfAChunk) {
    const std::string full(99, 'f');
    const std::size_t left = EXPRESSION_CHUNK_SIZE % (full.size() + 1);
    for (const std::size_t length : {left - 2, left - 1, left}) {
        ExpressionStore store;
        std::vector<std::string> expected(EXPRESSION_CHUNK_SIZE / (full.size() + 1), full);
        expected.emplace_back(length, 'e');
        expected.emplace_back("next");
        for (const std::string& expression : expected) {
            storeexpression(store, expression.c_str());
        }
        EXPECT_EQ(expected, walk(store)) << "last expression of " << length;
    }
}

TEST(ExpressionStoreTest, EmptyStoreAndEmptyExpressions) {
    ExpressionStore store;
    EXPECT_EQ(std::vector<std::string>{}, walk(store));
    storeexpression(store, "");
    storeexpression(store, "a");
    storeexpression(store, "");
    EXPECT_EQ((std::vector<std::string>{"", "a", ""}), walk(store));
}

TEST(ExpressionStoreTest, WalkStopsWhenTheVisitSaysSo) {
    ExpressionStore store;
    for (const char* expression : {"a", "b", "c"}) {
        storeexpression(store, expression);
    }
    std::vector<std::string> visited;
    visitexpressions(store, [&visited](const char* text, std::size_t) {
        visited.emplace_back(text);
        return visited.size() < 2;
    });
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), visited);
}

}  // namespace
