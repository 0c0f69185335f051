/*
 * Exercises a stack of characters, whose head is the node at top, through the free functions that
 * create, push, pop, print and release it. Each test builds its own stack and hands it to
 * AnnihilateStack at the end, so the tests share no state. Printing and the underflow notice go to
 * stdout, so the tests capture that stream and compare its text exactly.
 */
#include "stack.h"

#include <gtest/gtest.h>

#include <string>

namespace postfix {

namespace {

std::string capturedprint(const Stack* stack) {
    testing::internal::CaptureStdout();
    PrintStack(stack);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST(StackTest, NewStackIsEmptyAndPrintsNothing) {
    Stack* stack = CreateNewStack();
    EXPECT_EQ(nullptr, stack->top);
    EXPECT_EQ("", capturedprint(stack));
    testing::internal::CaptureStdout();
    AnnihilateStack(stack);
    std::fflush(stdout);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

TEST(StackTest, PopsInReverseOrderOfPushes) {
    Stack* stack = CreateNewStack();
    PushToStack(stack, 'x');
    PushToStack(stack, 'y');
    PushToStack(stack, 'z');
    EXPECT_EQ('z', stack->top->value);
    EXPECT_EQ('z', PopFromStack(stack));
    EXPECT_EQ('y', PopFromStack(stack));
    EXPECT_EQ('x', PopFromStack(stack));
    EXPECT_EQ(nullptr, stack->top);
    AnnihilateStack(stack);
}

TEST(StackTest, PopFromEmptyStackWritesNoticeAndYieldsZero) {
    Stack* stack = CreateNewStack();
    // One push and one pop first, so the underflow meets a stack that has been emptied, not a new
    // one.
    PushToStack(stack, 'x');
    PopFromStack(stack);
    testing::internal::CaptureStdout();
    const char popped = PopFromStack(stack);
    std::fflush(stdout);
    EXPECT_EQ("\n\nERR: Stack Underflow\nCannot Pop From Empty Stack\n\n", testing::internal::GetCapturedStdout());
    // A stored zero pops as the same value, so the result alone does not tell an underflow; a null
    // top before the pop does.
    EXPECT_EQ('\0', popped);
    EXPECT_EQ(nullptr, stack->top);

    // The stack stays usable after an underflow.
    PushToStack(stack, 'q');
    EXPECT_EQ('q', PopFromStack(stack));
    AnnihilateStack(stack);
}

TEST(StackTest, PrintStackWritesTopToBottomAndKeepsContent) {
    Stack* stack = CreateNewStack();
    PushToStack(stack, 'a');
    PushToStack(stack, 'b');
    PushToStack(stack, 'c');
    EXPECT_EQ("c b a ", capturedprint(stack));
    EXPECT_EQ('c', PopFromStack(stack));
    EXPECT_EQ('b', PopFromStack(stack));
    EXPECT_EQ('a', PopFromStack(stack));
    AnnihilateStack(stack);
}

TEST(StackTest, HighBytesAndZeroComeBackUnchanged) {
    Stack* stack = CreateNewStack();
    PushToStack(stack, '\0');
    PushToStack(stack, static_cast<char>(233));
    // The length is given because a string built from the literal alone would stop at the zero
    // byte: 0xE9, blank, 0, blank are 4 bytes.
    EXPECT_EQ(std::string("\xE9 \0 ", 4), capturedprint(stack));
    EXPECT_EQ(static_cast<char>(233), PopFromStack(stack));
    EXPECT_NE(nullptr, stack->top);
    EXPECT_EQ('\0', PopFromStack(stack));
    EXPECT_EQ(nullptr, stack->top);
    AnnihilateStack(stack);
}

TEST(StackTest, AnnihilateReleasesRemainingNodesSilently) {
    Stack* stack = CreateNewStack();
    PushToStack(stack, '(');
    PushToStack(stack, '+');
    PushToStack(stack, '^');
    testing::internal::CaptureStdout();
    AnnihilateStack(stack);
    std::fflush(stdout);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

}  // namespace

}  // namespace postfix
