// The step tables of --steps, whole: expressions chosen so that every action
// of the converter occurs, in the order it happens within a row; every error,
// at the first character and later; every way a character is shown; every
// verdict of the rank walk; and cells and rank lines at the table's width,
// one under it and one over it.

#include "step_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace postfix {

namespace {

// The table's lines, each begun by a line feed.
std::string rows(std::initializer_list<std::string_view> lines) {
    // The line feed goes before each line and none follows the last, as in the tables under test:
    // rows({"x", "y"}) is "\nx\ny". The expected text therefore also fixes that a table does not
    // end in a line feed.
    std::string table;
    for (const std::string_view line : lines) {
        table += '\n';
        table += line;
    }
    return table;
}

// One expression and the text expected for it. The parameterized test holds the whole table here,
// while RankLinesWrapAtTheWidth uses the same type with only the lines from " rank:" on.
struct StepCase {
    // Filled from a literal as a C string, which ends at its first zero byte, so a case written
    // this way cannot contain one. Bytes above 0x7F are possible: "\xE9" must be shown as 0xE9,
    // two digits, whether or not plain char is signed.
    std::string expression;
    // Blanks count, as the comparison is exact. A cell too long for its column goes on in a line
    // marked "..." below: in the longest case the stack column is 12 wide and the output column
    // 26, so 13 carets split into 12 and 1, and the 29 characters of the final output into 26 and
    // 3.
    std::string table;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase. It names a case by its expression alone, leaving out the long table, and PrintToString
// quotes the text and escapes unprintable bytes. Without it the object's raw bytes would be
// printed.
void PrintTo(const StepCase& step, std::ostream* stream) {
    *stream << testing::PrintToString(step.expression);
}

// A row shows the state after its symbol: the stack from bottom to top, the output so far, and
// what was done. In "a+b*c-d" the "-" meets +* on the stack, pops * and then +, and is pushed
// last; in "a^b^c" the second ^ pops nothing, as ^ groups from the right. An error ends the table
// at its row, with no rank lines. Otherwise an operand adds 1 to the rank and an operator takes 1
// away: "a+*b" becomes ab*+ with ranks 1, 2, 1, 0, and the 0 makes it not well-formed.
const StepCase STEP_CASES[] = {
    {"a", rows({
              " symbol  stack  output  action",
              " a              a       to the output",
              " end            a       nothing to pop",
              " rank:  a 1",
              " well formed: the rank ends at 1 and never falls to 0",
          })},
    {"a+b", rows({
                " symbol  stack  output  action",
                " a              a       to the output",
                " +       +      a       push +",
                " b       +      ab      to the output",
                " end            ab+     pop + to the output",
                " rank:  a 1  b 2  + 1",
                " well formed: the rank ends at 1 and never falls to 0",
            })},
    {"a*b+c", rows({
                  " symbol  stack  output  action",
                  " a              a       to the output",
                  " *       *      a       push *",
                  " b       *      ab      to the output",
                  " +       +      ab*     pop * to the output, push +",
                  " c       +      ab*c    to the output",
                  " end            ab*c+   pop + to the output",
                  " rank:  a 1  b 2  * 1  c 2  + 1",
                  " well formed: the rank ends at 1 and never falls to 0",
              })},
    {"a+b*c-d", rows({
                    " symbol  stack  output   action",
                    " a              a        to the output",
                    " +       +      a        push +",
                    " b       +      ab       to the output",
                    " *       +*     ab       push *",
                    " c       +*     abc      to the output",
                    " -       -      abc*+    pop *+ to the output, push -",
                    " d       -      abc*+d   to the output",
                    " end            abc*+d-  pop - to the output",
                    " rank:  a 1  b 2  c 3  * 2  + 1  d 2  - 1",
                    " well formed: the rank ends at 1 and never falls to 0",
                })},
    {"a+b*c^d-e", rows({
                      " symbol  stack  output     action",
                      " a              a          to the output",
                      " +       +      a          push +",
                      " b       +      ab         to the output",
                      " *       +*     ab         push *",
                      " c       +*     abc        to the output",
                      " ^       +*^    abc        push ^",
                      " d       +*^    abcd       to the output",
                      " -       -      abcd^*+    pop ^*+ to the output, push -",
                      " e       -      abcd^*+e   to the output",
                      " end            abcd^*+e-  pop - to the output",
                      " rank:  a 1  b 2  c 3  d 4  ^ 3  * 2  + 1  e 2  - 1",
                      " well formed: the rank ends at 1 and never falls to 0",
                  })},
    {"a^b^c", rows({
                  " symbol  stack  output  action",
                  " a              a       to the output",
                  " ^       ^      a       push ^",
                  " b       ^      ab      to the output",
                  " ^       ^^     ab      push ^",
                  " c       ^^     abc     to the output",
                  " end            abc^^   pop ^^ to the output",
                  " rank:  a 1  b 2  c 3  ^ 2  ^ 1",
                  " well formed: the rank ends at 1 and never falls to 0",
              })},
    {"(a+b*c)", rows({
                    " symbol  stack  output  action",
                    " (       (              push (",
                    " a       (      a       to the output",
                    " +       (+     a       push +",
                    " b       (+     ab      to the output",
                    " *       (+*    ab      push *",
                    " c       (+*    abc     to the output",
                    " )              abc*+   pop *+ to the output, drop (",
                    " end            abc*+   nothing to pop",
                    " rank:  a 1  b 2  c 3  * 2  + 1",
                    " well formed: the rank ends at 1 and never falls to 0",
                })},
    {"a+b)", rows({
                 " symbol  stack  output  action",
                 " a              a       to the output",
                 " +       +      a       push +",
                 " b       +      ab      to the output",
                 " )              ab+     pop + to the output, no ( to pop: Invalid Expression;",
                 " ...                    Missing at least one '(' parenthesis.",
             })},
    {"(a+b", rows({
                 " symbol  stack  output  action",
                 " (       (              push (",
                 " a       (      a       to the output",
                 " +       (+     a       push +",
                 " b       (+     ab      to the output",
                 " end            ab+     pop + to the output, a ( is left open: Invalid",
                 " ...                    Expression; Missing at least one ')' parenthesis.",
             })},
    {")", rows({
              " symbol  stack  output  action",
              " )                      no ( to pop: Invalid Expression; Missing at least one",
              " ...                    '(' parenthesis.",
          })},
    {"", rows({
             " symbol  stack  output  action",
             " end                    Invalid Expression; Token not recognized.",
         })},
    {"%", rows({
              " symbol  stack  output  action",
              " %                      Invalid Expression; Token not recognized.",
          })},
    {"a b", rows({
                " symbol  stack  output  action",
                " a              a       to the output",
                " blank          a       Invalid Expression; Whitespace inside expression.",
            })},
    {"a\tb", rows({
                 " symbol  stack  output  action",
                 " a              a       to the output",
                 " tab            a       Invalid Expression; Whitespace inside expression.",
             })},
    {"a%b", rows({
                " symbol  stack  output  action",
                " a              a       to the output",
                " %              a       Invalid Expression; Token not recognized.",
            })},
    {"!", rows({
              " symbol  stack  output  action",
              " !                      Invalid Expression; Token not recognized.",
          })},
    {"~", rows({
              " symbol  stack  output  action",
              " ~                      Invalid Expression; Token not recognized.",
          })},
    {"\x7F", rows({
                 " symbol  stack  output  action",
                 " 0x7F                   Invalid Expression; Token not recognized.",
             })},
    {"\x80", rows({
                 " symbol  stack  output  action",
                 " 0x80                   Invalid Expression; Token not recognized.",
             })},
    {"\xE9", rows({
                 " symbol  stack  output  action",
                 " 0xE9                   Invalid Expression; Token not recognized.",
             })},
    {"\xFF", rows({
                 " symbol  stack  output  action",
                 " 0xFF                   Invalid Expression; Token not recognized.",
             })},
    {"\x1F", rows({
                 " symbol  stack  output  action",
                 " 0x1F                   Invalid Expression; Token not recognized.",
             })},
    {"()", rows({
               " symbol  stack  output  action",
               " (       (              push (",
               " )                      drop (",
               " end                    nothing to pop",
               " rank:",
               " NOT WELL-FORMED: the form is empty, of rank 0",
           })},
    {"+", rows({
              " symbol  stack  output  action",
              " +       +              push +",
              " end            +       pop + to the output",
              " rank:  + -1",
              " NOT WELL-FORMED: the rank falls to -1 once the form reads +",
          })},
    {"ab", rows({
               " symbol  stack  output  action",
               " a              a       to the output",
               " b              ab      to the output",
               " end            ab      nothing to pop",
               " rank:  a 1  b 2",
               " NOT WELL-FORMED: the rank ends at 2, not 1",
           })},
    {"a+*b", rows({
                 " symbol  stack  output  action",
                 " a              a       to the output",
                 " +       +      a       push +",
                 " *       +*     a       push *",
                 " b       +*     ab      to the output",
                 " end            ab*+    pop *+ to the output",
                 " rank:  a 1  b 2  * 1  + 0",
                 " NOT WELL-FORMED: the rank falls to 0 once the form reads ab*+",
             })},
    {"+a*aa^a)", rows({
                     " symbol  stack  output   action",
                     " +       +               push +",
                     " a       +      a        to the output",
                     " *       +*     a        push *",
                     " a       +*     aa       to the output",
                     " a       +*     aaa      to the output",
                     " ^       +*^    aaa      push ^",
                     " a       +*^    aaaa     to the output",
                     " )              aaaa^*+  pop ^*+ to the output, no ( to pop: Invalid",
                     " ...                     Expression; Missing at least one '(' parenthesis.",
                 })},
    {"a^a^a^a^a^a^a^a^a^a^a^a^a^a^a",
     rows({
         " symbol  stack         output                      action",
         " a                     a                           to the output",
         " ^       ^             a                           push ^",
         " a       ^             aa                          to the output",
         " ^       ^^            aa                          push ^",
         " a       ^^            aaa                         to the output",
         " ^       ^^^           aaa                         push ^",
         " a       ^^^           aaaa                        to the output",
         " ^       ^^^^          aaaa                        push ^",
         " a       ^^^^          aaaaa                       to the output",
         " ^       ^^^^^         aaaaa                       push ^",
         " a       ^^^^^         aaaaaa                      to the output",
         " ^       ^^^^^^        aaaaaa                      push ^",
         " a       ^^^^^^        aaaaaaa                     to the output",
         " ^       ^^^^^^^       aaaaaaa                     push ^",
         " a       ^^^^^^^       aaaaaaaa                    to the output",
         " ^       ^^^^^^^^      aaaaaaaa                    push ^",
         " a       ^^^^^^^^      aaaaaaaaa                   to the output",
         " ^       ^^^^^^^^^     aaaaaaaaa                   push ^",
         " a       ^^^^^^^^^     aaaaaaaaaa                  to the output",
         " ^       ^^^^^^^^^^    aaaaaaaaaa                  push ^",
         " a       ^^^^^^^^^^    aaaaaaaaaaa                 to the output",
         " ^       ^^^^^^^^^^^   aaaaaaaaaaa                 push ^",
         " a       ^^^^^^^^^^^   aaaaaaaaaaaa                to the output",
         " ^       ^^^^^^^^^^^^  aaaaaaaaaaaa                push ^",
         " a       ^^^^^^^^^^^^  aaaaaaaaaaaaa               to the output",
         " ^       ^^^^^^^^^^^^  aaaaaaaaaaaaa               push ^",
         " ...     ^",
         " a       ^^^^^^^^^^^^  aaaaaaaaaaaaaa              to the output",
         " ...     ^",
         " ^       ^^^^^^^^^^^^  aaaaaaaaaaaaaa              push ^",
         " ...     ^^",
         " a       ^^^^^^^^^^^^  aaaaaaaaaaaaaaa             to the output",
         " ...     ^^",
         " end                   aaaaaaaaaaaaaaa^^^^^^^^^^^  pop ^^^^^^^^^^^^^^ to the",
         " ...                   ^^^                         output",
         " rank:  a 1  a 2  a 3  a 4  a 5  a 6  a 7  a 8  a 9  a 10  a 11  a 12  a 13",
         "        a 14  a 15  ^ 14  ^ 13  ^ 12  ^ 11  ^ 10  ^ 9  ^ 8  ^ 7  ^ 6  ^ 5  ^ 4",
         "        ^ 3  ^ 2  ^ 1",
         " well formed: the rank ends at 1 and never falls to 0",
     })},
};

// Adds nothing to the base, which supplies GetParam. Each entry of STEP_CASES runs as a test of
// its own, so one that fails does not keep the others from running.
class StepTableTest : public testing::TestWithParam<StepCase> {};

// The table of the steps, each of its lines within the width.
TEST_P(StepTableTest, TabulatesTheSteps) {
    const StepCase& step = GetParam();
    // Starts with text in it, so the comparison below also shows that tabulatesteps replaces what
    // the string held; appending to it would fail every case.
    std::string table = "left over from before";
    // The two stages run together: convertsteps records the conversion of the expression, errors
    // included, and tabulatesteps lays that record out as text.
    tabulatesteps(convertsteps(step.expression), table);
    EXPECT_EQ(step.table, table);
    // Goes from line feed to line feed: start is on the feed that begins a line, and end on the
    // next one or at the end of the table. For "\nab\ncde" the pairs are 0 and 3, then 3 and 7,
    // giving lengths 2 and 3. Since end is at least start + 1, the loop moves on each time and
    // stops; an empty table skips it.
    for (std::size_t start = 0; start < table.size();) {
        // No line feed follows the last line, so find gives npos there, and the minimum turns that
        // into the size of the table.
        const std::size_t end = std::min(table.find('\n', start + 1), table.size());
        // The 1 taken off is the line feed at start, which is no part of the line's width. The
        // difference cannot wrap below zero, as end is always past start. The line itself is
        // printed when the check fails.
        EXPECT_LE(end - start - 1, STEP_TABLE_WIDTH) << table.substr(start, end - start);
        start = end;
    }
}

// With no name generator given, the tests are numbered by position from 0, so a case inserted in
// the middle changes the numbers of those after it. A new entry in the array needs no other
// registration.
INSTANTIATE_TEST_SUITE_P(Cases, StepTableTest, testing::ValuesIn(STEP_CASES));

// An operand run before a ")" with no "(": the output column as wide as the
// run, and the action, which takes the rest of the line, wrapped one word
// earlier as the run grows by one.
TEST(StepTableTest, TheActionWrapsWhereTheOutputLeavesItRoom) {
    // The action begins after 1 blank, 6 for the symbol, 5 for the stack, the width of the output,
    // and 2 blanks after each of these columns: 18 plus the output. Up to the word "one" the
    // action is 53 characters long. Seven operands give 25 + 53 = 78, one under the width; eight
    // give 79, exactly at it; nine would give 80, so "one" moves to the next line.
    const struct {
        const char* expression;
        // The output column is never narrower than its heading, 6 characters, and here grows with
        // the run, which pushes "action" one place to the right from case to case.
        std::string_view header;
        std::string_view lastRow;
        // The rest of the message, set under the start of the action column and not at the left
        // edge, so its indent grows with the output too.
        std::string_view continued;
    } cases[] = {
        {"abcdefg)", " symbol  stack  output   action",
         " )              abcdefg  no ( to pop: Invalid Expression; Missing at least one",
         " ...                     '(' parenthesis."},
        {"abcdefgh)", " symbol  stack  output    action",
         " )              abcdefgh  no ( to pop: Invalid Expression; Missing at least one",
         " ...                      '(' parenthesis."},
        {"abcdefghi)", " symbol  stack  output     action",
         " )              abcdefghi  no ( to pop: Invalid Expression; Missing at least",
         " ...                       one '(' parenthesis."},
    };
    // Only the header, the last two lines and the number of lines are compared; the plain operand
    // rows between them are covered by STEP_CASES.
    for (const auto& expected : cases) {
        std::string table;
        tabulatesteps(convertsteps(expected.expression), table);
        const std::string text = expected.expression;
        // The search starts at 1 to pass over the line feed that opens the table, so the piece is
        // the header with its own feed in front, the form that rows gives.
        EXPECT_EQ(rows({expected.header}), table.substr(0, table.find('\n', 1))) << text;
        // The inner rfind finds the last line feed and the outer one the feed before it, so the
        // piece is the last two lines. These are the row of the ")" and its continuation, because
        // the error ends the table and no rank lines follow. The table must have at least two
        // lines for this.
        EXPECT_EQ(rows({expected.lastRow, expected.continued}), table.substr(table.rfind('\n', table.rfind('\n') - 1)))
            << text;
        // A row for each operand, the ")" and its line of continuation.
        EXPECT_EQ(1 + text.size() + 1, static_cast<std::size_t>(std::count(table.begin(), table.end(), '\n'))) << text;
    }
}

// Rank walks too long for one line, cut where the next pair would pass the
// width: a line that ends exactly at it, and one whose next pair would end
// one past it.
TEST(StepTableTest, RankLinesWrapAtTheWidth) {
    // A pair takes 5 characters with its two blanks, or 6 when the rank has two digits, after the
    // 6 of " rank:". In both walks the first line reaches 74 at "^ 9": 6, then 45 for ranks 1 to
    // 9, 12 for 10 and 11, 6 for 10 and 5 for 9. The first walk goes on with "^ 8", ending at 79,
    // which still fits. The second goes on with "a 10", which would end at 80 and so opens the
    // next line, indented to stand under the first pair.
    const StepCase walks[] = {
        {"a^a^a^a^a^a^a^a^a^a^a", rows({
                                      " rank:  a 1  a 2  a 3  a 4  a 5  a 6  a 7  a 8  a 9  a 10  a 11  ^ 10  ^ 9  ^ 8",
                                      "        ^ 7  ^ 6  ^ 5  ^ 4  ^ 3  ^ 2  ^ 1",
                                      " well formed: the rank ends at 1 and never falls to 0",
                                  })},
        {"a+(b+(c+(d+(e+(f+(g+(h+(a^a^a*a))))))))",
         rows({
             " rank:  a 1  b 2  c 3  d 4  e 5  f 6  g 7  h 8  a 9  a 10  a 11  ^ 10  ^ 9",
             "        a 10  * 9  + 8  + 7  + 6  + 5  + 4  + 3  + 2  + 1",
             " well formed: the rank ends at 1 and never falls to 0",
         })},
    };
    for (const StepCase& walk : walks) {
        std::string table;
        tabulatesteps(convertsteps(walk.expression), table);
        // The line feed in the search ties the match to the start of a line, and keeps it in the
        // piece cut out below, which must begin with one to equal what rows builds.
        const std::size_t rank = table.find("\n rank:");
        // Fatal, unlike the other checks, because substr would throw when given npos. It leaves
        // the whole test, so walks after the failing one are not tried.
        ASSERT_NE(std::string::npos, rank) << walk.expression;
        // Taken to the end of the table, so the verdict is compared too, and anything written
        // after it would fail.
        EXPECT_EQ(walk.table, table.substr(rank)) << walk.expression;
    }
}

}  // namespace

}  // namespace postfix
