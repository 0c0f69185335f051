// A program with names of its own that the library's are named like, at
// global scope: it builds and links with every installed header included,
// and uses both.
#include <postfix-generator/conversion.h>
#include <postfix-generator/conversion_steps.h>
#include <postfix-generator/expression.h>
#include <postfix-generator/postfix_form.h>
#include <postfix-generator/stack.h>
#include <postfix-generator/step_rules.h>

#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

// Declares global types, functions and a constant that share their names with members of namespace
// postfix, then has main call both sets side by side. An unqualified name here means the global
// one, and the library's is reached only through postfix::. The two differ in what they do, so a
// call bound to the wrong one changes a result. Each comparison feeds one of three flags, and the
// program prints "both" and exits with 0 only when all three hold.
struct Conversion {
    std::string text;
};
struct ResultLine {
    int number;
};
struct Stack {
    int depth;
};
struct StackNode {
    StackNode* next;
};
enum class ConversionError { Mine };
constexpr int LINE_CAPACITY = 3;

Conversion convertexpression(const char* text) {
    return Conversion{std::string(text) + "!"};
}
char* reversepolish(char* slot, const char* expression) {
    return std::strcpy(slot, expression);
}
Stack* CreateNewStack() {
    // The static object outlives the call, so the pointer stays valid and main has nothing to
    // release. Its depth starts at 3, and the single push makes it the 4 that main compares.
    static Stack stack{LINE_CAPACITY};
    return &stack;
}
void PushToStack(Stack* stack, char /*value*/) {
    ++stack->depth;
}

int main() {
    const Conversion mine = convertexpression("a+b");
    char slot[postfix::LINE_CAPACITY] = "";
    const bool theirs = postfix::reversepolish(slot, "a+b*c") != nullptr && std::strcmp(slot, "abc*+") == 0;
    // The global constant is 3, giving four bytes, of which "ab" and its terminator use three.
    char copied[LINE_CAPACITY + 1] = "";
    reversepolish(copied, "ab");
    Stack* stack = CreateNewStack();
    PushToStack(stack, 'a');
    postfix::Stack* library = postfix::CreateNewStack();
    postfix::PushToStack(library, 'a');
    const bool popped = postfix::PopFromStack(library) == 'a';
    postfix::AnnihilateStack(library);
    std::ostringstream line;
    line << postfix::resultline(postfix::convertexpression("(a"));
    const ResultLine number{1};
    const bool same = mine.text == "a+b!" && std::strcmp(copied, "ab") == 0 && stack->depth == 4 &&
                      number.number == 1 && static_cast<int>(ConversionError::Mine) == 0 &&
                      postfix::to_string(postfix::ConversionError::MissingClosing) == "MissingClosing" &&
                      line.str() == "Invalid Expression; Missing at least one ')' parenthesis.";
    std::cout << (theirs && popped && same ? "both" : "mixed") << '\n';
    return theirs && popped && same ? 0 : 1;
}
