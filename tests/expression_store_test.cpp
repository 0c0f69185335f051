// The expression store, through its public walk: order, lengths and the
// texts survive any number of chunks, and a walk stops when asked to.

#include "expression_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace postfix {

namespace {

// Collects the stored texts in the order visited. The visit returns true each time, so the walk
// runs to its end, and it checks that each length handed over agrees with the text's terminator.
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
    // The loop ends on space used, not on a count of expressions, so it crosses chunk ends
    // whatever the chunk size. Length and letter follow the index: 27 gives 27 times 'b', and
    // neighbours differ, so a swap would show.
    for (int index = 0; stored < 3 * EXPRESSION_CHUNK_SIZE; ++index) {
        expected.emplace_back(static_cast<std::size_t>(index % 100), static_cast<char>('a' + index % 26));
        storeexpression(store, expected.back().c_str(), expected.back().size());
        stored += storedsize(expected.back().size());
    }
    EXPECT_EQ(expected, walk(store));
}

// Expressions that end one byte before a chunk's end, exactly at it, and one
// byte past it.
TEST(ExpressionStoreTest, ExpressionsAtTheEndOfAChunk) {
    const std::string full(99, 'f');
    // What remains of a chunk once as many full expressions as fit are in it.
    const std::size_t left = EXPRESSION_CHUNK_SIZE % storedsize(full.size());
    // Keeps the unsigned subtractions below from wrapping: fitting must be at least 1 for fitting
    // - 1 to be a length.
    ASSERT_GE(left, storedsize(1));
    // The length that uses up the remainder exactly, the cost of an empty text taken off. Were 10
    // bytes left and that cost 1, it would be 9, and 8, 9 and 10 would be tried.
    const std::size_t fitting = left - storedsize(0);
    for (const std::size_t length : {fitting - 1, fitting, fitting + 1}) {
        ExpressionStore store;
        std::vector<std::string> expected(EXPRESSION_CHUNK_SIZE / storedsize(full.size()), full);
        expected.emplace_back(length, 'e');
        // One more text after the edge shows that storing and walking go on from there.
        expected.emplace_back("next");
        for (const std::string& expression : expected) {
            storeexpression(store, expression.c_str(), expression.size());
        }
        EXPECT_EQ(expected, walk(store)) << "last expression of " << length;
    }
}

// An empty text is an entry of its own, visited in its place, while an empty store gives no visit.
TEST(ExpressionStoreTest, EmptyStoreAndEmptyExpressions) {
    ExpressionStore store;
    EXPECT_EQ(std::vector<std::string>{}, walk(store));
    storeexpression(store, "", 0);
    storeexpression(store, "a", 1);
    storeexpression(store, "", 0);
    EXPECT_EQ((std::vector<std::string>{"", "a", ""}), walk(store));
}

TEST(ExpressionStoreTest, LongestStoredAndLonger) {
    ExpressionStore store;
    const std::string longest(LONGEST_STORED, 'l');
    // The tail differs from the repeated letter, so the walk shows that just the first
    // LONGEST_STORED characters are kept.
    const std::string longer = longest + "cut";
    storeexpression(store, longest.c_str(), longest.size());
    storeexpression(store, longer.c_str(), longer.size());
    EXPECT_EQ((std::vector<std::string>{longest, longest}), walk(store));
}

TEST(ExpressionStoreTest, WalkStopsWhenTheVisitSaysSo) {
    ExpressionStore store;
    for (const char* expression : {"a", "b", "c"}) {
        storeexpression(store, expression, 1);
    }
    std::vector<std::string> visited;
    visitexpressions(store, [&visited](const char* text, std::size_t) {
        visited.emplace_back(text);
        // Tested after the text is added: 1 < 2 goes on, 2 < 2 stops, so "c" is not visited.
        return visited.size() < 2;
    });
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), visited);
}

}  // namespace

}  // namespace postfix
