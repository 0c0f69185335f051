// The engine's core as its observers see it: what the converter tells for a
// table of expressions, in order and with the characters involved, and what
// the road adds around it (where the text begins, the rank walk of the
// form).

#include "engine_core.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion_road.h"

namespace postfix {

namespace {

using namespace std::string_literals;

// Writes down every event, one word and its values each, blank-separated.
struct EventLog {
    std::string events;

    // Appends one event of `word` and, where given, its character and number.
    void tell(const char* word, char character = '\0', const std::string& number = {}) {
        if (!events.empty()) {
            events += ' ';
        }
        events += word;
        if (character != '\0') {
            events += character;
        }
        events += number;
    }
    void begin(std::size_t offset, std::string_view /*text*/) {
        tell("begin@", '\0', std::to_string(offset));
    }
    // A zero byte is told as the end is, at its own place.
    void symbol(std::size_t index, char character) {
        tell(character == '\0' ? "end" : "", character);
        events += '@';
        events += std::to_string(index);
    }
    void operand(char character) {
        tell("out", character);
    }
    void pop(char character) {
        tell("pop", character);
    }
    void push(char character) {
        tell("push", character);
    }
    void drop() {
        tell("drop");
    }
    void fail(ConversionError error) {
        tell("fail", '\0', std::to_string(static_cast<int>(error)));
    }
    void finish() {
        tell("finish");
    }
    void rank(char character, long long rank) {
        tell("rank", character, std::to_string(rank));
    }
};

std::string coreevents(const std::string& expression) {
    EventLog log;
    std::string slot(slotsize(expression), '\0');
    core::convertslot(slot.data(), expression.c_str(), expression.c_str() + expression.size(), log);
    return log.events;
}

struct EventsCase {
    std::string expression;
    const char* events;
};

// fail1 to fail4: TokenNotRecognized, WhitespaceInside, MissingOpening,
// MissingClosing.
const EventsCase CORE_CASES[] = {
    {"a+b*c", "a@0 outa +@1 push+ b@2 outb *@3 push* c@4 outc end@5 pop* pop+ finish"},
    {"a*b+c", "a@0 outa *@1 push* b@2 outb +@3 pop* push+ c@4 outc end@5 pop+ finish"},
    {"a-b+c", "a@0 outa -@1 push- b@2 outb +@3 pop- push+ c@4 outc end@5 pop+ finish"},
    {"a/b*c", "a@0 outa /@1 push/ b@2 outb *@3 pop/ push* c@4 outc end@5 pop* finish"},
    {"a^b^c", "a@0 outa ^@1 push^ b@2 outb ^@3 push^ c@4 outc end@5 pop^ pop^ finish"},
    {"a^b*c", "a@0 outa ^@1 push^ b@2 outb *@3 pop^ push* c@4 outc end@5 pop* finish"},
    {"a+b*c^d-e",
     "a@0 outa +@1 push+ b@2 outb *@3 push* c@4 outc ^@5 push^ d@6 outd -@7 pop^ pop* pop+ push- e@8 "
     "oute end@9 pop- finish"},
    {"(a+b)*c", "(@0 push( a@1 outa +@2 push+ b@3 outb )@4 pop+ drop *@5 push* c@6 outc end@7 pop* finish"},
    {"(+(", "(@0 push( +@1 push+ (@2 push( end@3 drop fail4 finish"},
    {"(a+b", "(@0 push( a@1 outa +@2 push+ b@3 outb end@4 pop+ drop fail4 finish"},
    {"a*b)", "a@0 outa *@1 push* b@2 outb )@3 pop* fail3 finish"},
    {")a", ")@0 fail3 finish"},
    {"a b", "a@0 outa  @1 fail2 finish"},
    {"a%b", "a@0 outa %@1 fail1 finish"},
    {"", "end@0 fail1 finish"},
    {"()", "(@0 push( )@1 drop end@2 finish"},
    // A zero byte before the end is no token, wherever it stands.
    {"\0a"s, "end@0 fail1 finish"},
    {"a+\0"s, "a@0 outa +@1 push+ end@2 fail1 finish"},
    {"(a\0b"s, "(@0 push( a@1 outa end@2 fail1 finish"},
};

TEST(EngineCoreTest, TellsWhatTheConverterDoes) {
    for (const EventsCase& expected : CORE_CASES) {
        EXPECT_EQ(expected.events, coreevents(expected.expression)) << testing::PrintToString(expected.expression);
    }
}

struct RoadCase {
    std::string expression;
    const char* events;
};

const RoadCase ROAD_CASES[] = {
    {" ab+\t", "begin@1 a@0 outa b@1 outb +@2 push+ end@3 pop+ finish ranka1 rankb2 rank+1"},
    {"a+b", "begin@0 a@0 outa +@1 push+ b@2 outb end@3 pop+ finish ranka1 rankb2 rank+1"},
    // The walk stops where the rank falls to 0.
    {"a++b", "begin@0 a@0 outa +@1 push+ +@2 pop+ push+ b@3 outb end@4 pop+ finish ranka1 rank+0"},
    // A zero byte is the core's to find, like any other byte; no form is
    // walked after an error.
    {"a\0b"s, "begin@0 a@0 outa end@1 fail1 finish"},
    {"(a\0"s, "begin@0 (@0 push( a@1 outa end@2 fail1 finish"},
    {" \0a"s, "begin@1 end@0 fail1 finish"},
    {"a b\0"s, "begin@0 a@0 outa  @1 fail2 finish"},
    {"a)\0"s, "begin@0 a@0 outa )@1 fail3 finish"},
};

TEST(EngineCoreTest, TheRoadTellsWhereTheTextBeginsAndEnds) {
    for (const RoadCase& expected : ROAD_CASES) {
        EventLog log;
        convertwatched(expected.expression, log);
        EXPECT_EQ(expected.events, log.events) << testing::PrintToString(expected.expression);
    }
}

}  // namespace

}  // namespace postfix
