// A teacher's side of a set: a student's results read back as the session
// writes them, a class put together from what several students pasted, its
// CSV, and a worksheet's answer key.

#include "class_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tutor_session.h"

namespace postfix {

namespace {

// A student's lines for the exercises given, each answered through a
// session as the page would: `guess` written (or nothing), `fault` named at
// its place where the expression has one.
struct Done {
    // Also the text printed in the student's line, so it has to come back from readresultline
    // character for character.
    std::string expression;
    // Empty stands for no form written at all, so a case cannot ask for a blank form to be
    // guessed.
    std::string guess;
    // Set this only for an expression that has a fault: results() takes the front() of the fault's
    // places, which is undefined for an empty list.
    bool findFault = false;
};

// Builds one student's text by running real sessions, so the tests that use it follow the
// session's own wording. The heading comes first, then one line per exercise. Each exercise gets a
// fresh session, so no guess or named fault carries over to the next line.
std::string results(const std::string& title, const std::string& name, const std::vector<Done>& done) {
    std::string text = resultsheading(title, name);
    for (std::size_t at = 0; at < done.size(); ++at) {
        // No step is chosen in these sessions, and their lines count 0 of 0 steps. The session
        // further down that does count steps passes true as its third argument.
        TutorSession session = opensession(done[at].expression, true, false, AskedPart::Kind, false);
        if (!done[at].guess.empty()) {
            guessform(session, done[at].guess);
        }
        if (done[at].findFault) {
            // 1000 is far more than the steps of a short expression such as a+b), so the number of
            // steps need not be worked out here.
            moveto(session, 1000);
            // The place and the kind both come from the session, so the fault named is the right
            // one and the line must say it was found.
            namefault(session, faultplaces(session).front(), faultof(session));
        }
        // Numbers start at 1 because the reader refuses an exercise numbered 0. resultline ends
        // without a line break, so it is added here.
        text += resultline(at + 1, done[at].expression, session) + "\n";
    }
    return text;
}

}  // namespace

// An empty part drops its whole line, label included. A line break or tab inside a title or name
// becomes a blank: left as it was, "a\nb" would spread over two lines, and the second would no
// longer belong to the heading when read back.
TEST(ResultsHeadingTest, TitleAndNameEachOnALineOfTheirOwn) {
    EXPECT_EQ("Set: Week 3\nStudent: Ann Lee\n", resultsheading("Week 3", "Ann Lee"));
    EXPECT_EQ("Student: Ann\n", resultsheading("", "Ann"));
    EXPECT_EQ("Set: Week 3\n", resultsheading("Week 3", ""));
    EXPECT_EQ("", resultsheading("", ""));
    EXPECT_EQ("Set: a b c\nStudent: d e\n", resultsheading("a\nb\tc", "d\re"));
}

// Every line the session writes reads back as what the session did.
TEST(ResultLineTest, EveryLineTheSessionWritesReadsBack) {
    struct Case {
        Done done;
        std::string line;
        // faultShown says that the line speaks of a fault at all, found or not; faultFound can be
        // true only along with it. In the same way writtenRight needs written.
        bool written, writtenRight, faultShown, faultFound;
        std::vector<Misconception> rules;
        std::string details;
    };
    // The wrong form ab+c* is what a+b*c gives when + and * bind alike and group from the left,
    // (a+b)*c, hence OneLevel. The expression "(a: b. c" holds the colon and the full stop that
    // the line itself uses as separators, so a reader that cut at the first of them would lose
    // part of it.
    const std::vector<Case> cases = {
        {{"a+b*c", ""},
         "1. a+b*c: 0 of 0 steps right at the first try; the written form not written; wrong rules: none",
         false,
         false,
         false,
         false,
         {},
         "form not written"},
        {{"a+b*c", "abc*+"},
         "1. a+b*c: 0 of 0 steps right at the first try; the written form right; wrong rules: none",
         true,
         true,
         false,
         false,
         {},
         "form right"},
        {{"a+b*c", "ab+c*"},
         "1. a+b*c: 0 of 0 steps right at the first try; the written form not right yet; wrong rules: every "
         "operator binding alike",
         true,
         false,
         false,
         false,
         {Misconception::OneLevel},
         "form not right yet"},
        {{"a+b)", "", true},
         "1. a+b): 0 of 0 steps right at the first try; the written form not written; the fault found; wrong "
         "rules: none",
         false,
         false,
         true,
         true,
         {},
         "form not written; fault found"},
        {{"(a: b. c", ""},
         "1. (a: b. c: 0 of 0 steps right at the first try; the written form not written; the fault not found "
         "yet; wrong rules: none",
         false,
         false,
         true,
         false,
         {},
         "form not written; fault not found yet"},
    };
    for (const Case& each : cases) {
        // With no title and no name the heading is empty, so the text is the single result line
        // and its line break.
        const std::string text = results("", "", {each.done});
        EXPECT_EQ(each.line + "\n", text);
        ExerciseResult read;
        // Asserted, not expected: the fields compared below mean nothing if the line was not read.
        ASSERT_TRUE(readresultline(each.line, read)) << each.line;
        EXPECT_EQ(1U, read.number);
        EXPECT_EQ(each.done.expression, read.expression);
        EXPECT_EQ(each.written, read.written) << each.line;
        EXPECT_EQ(each.writtenRight, read.writtenRight) << each.line;
        EXPECT_EQ(each.faultShown, read.faultShown) << each.line;
        EXPECT_EQ(each.faultFound, read.faultFound) << each.line;
        EXPECT_EQ(each.rules, read.rules) << each.line;
        EXPECT_EQ(each.details, celldetails(read)) << each.line;
    }
    // Two wrong rules, in the order they came, and the steps counted.
    TutorSession session = opensession("a^b^c", true, true, AskedPart::Kind, false);
    choose(session, "output");
    moveto(session, 2);
    choose(session, "output");
    // ab^c^ is (a^b)^c, grouped from the wrong side; abc^^ after it is right. The line reports the
    // form as right once a later guess is, whatever was written before.
    guessform(session, "ab^c^");
    guessform(session, "abc^^");
    const std::string line = resultline(4, "a^b^c", session);
    ExerciseResult read;
    ASSERT_TRUE(readresultline(line, read)) << line;
    EXPECT_EQ(4U, read.number);
    // Two choices were made above, one of them right, so the line says 1 of 2.
    EXPECT_EQ(1U, read.right) << line;
    EXPECT_EQ(2U, read.asked) << line;
    EXPECT_TRUE(read.writtenRight);
    // Compared with the session's own list instead of one written out here, so a rule lost, added
    // or moved on the way through the text would show.
    EXPECT_EQ(sessionresult(session).rules, read.rules);
}

TEST(ResultLineTest, WhatIsNoResultLineIsNotRead) {
    const std::string good = "2. a*b: 1 of 2 steps right at the first try; the written form right; wrong rules: none";
    ExerciseResult read;
    // The unchanged line must be read first. Otherwise the refusals below could come from the
    // wording they share with it and prove nothing about what was altered.
    ASSERT_TRUE(readresultline(good, read));
    EXPECT_EQ(2U, read.number);
    EXPECT_EQ("a*b", read.expression);
    // The reader is strict about each part: more steps right than asked, a number 0 or with a
    // sign, a count left out, a rule it does not know, an empty rule list, a rule named twice, or
    // text after the end all make the line unreadable. The count 99999999999 is larger than 32
    // bits can hold and must be refused, not cut down.
    for (const std::string& line : {
             std::string("Hello, here are my results"),
             std::string("2. a*b: 3 of 2 steps right at the first try; the written form right; wrong rules: none"),
             std::string("0. a*b: 1 of 2 steps right at the first try; the written form right; wrong rules: none"),
             std::string("+2. a*b: 1 of 2 steps right at the first try; the written form right; wrong rules: none"),
             std::string("2 a*b: 1 of 2 steps right at the first try; the written form right; wrong rules: none"),
             std::string("2. a*b: 1 of steps right at the first try; the written form right; wrong rules: none"),
             std::string("2. a*b: 0 of  steps right at the first try; the written form right; wrong rules: none"),
             std::string("2. a*b 1 of 2 steps right at the first try; the written form right; wrong rules: none"),
             std::string("2. a*b: 1 of 2 steps right at the first try; the written form fine; wrong rules: none"),
             std::string("2. a*b: 1 of 2 steps right at the first try; the written form right"),
             std::string("2. a*b: 1 of 2 steps right at the first try; the written form right; wrong rules: bad"),
             std::string("2. a*b: 1 of 2 steps right at the first try; the written form right; wrong rules: "),
             std::string("2. a*b: 1 of 2 steps right at the first try; the written form right; wrong rules: none."),
             std::string("2. a*b: 1 of 2 steps right at the first try; the written form right; wrong rules: "
                         "the parentheses left out, the parentheses left out"),
             std::string("2. a*b: 1 of 99999999999 steps right at the first try; the written form right; wrong "
                         "rules: none"),
         }) {
        EXPECT_FALSE(readresultline(line, read)) << line;
    }
    // An expression may hold what the line itself says: the line is read
    // from its end.
    const std::string tricky =
        "3. x: 1 of 2 steps right at the first try; the written form y: 0 of 1 steps right at the first try; the "
        "written form not written; wrong rules: none";
    // Cut at the first count, the expression would be "x" with 1 of 2 steps. Cut at the last, it
    // keeps the first count as part of its text, and 0 of 1 is the result.
    ASSERT_TRUE(readresultline(tricky, read));
    EXPECT_EQ("x: 1 of 2 steps right at the first try; the written form y", read.expression);
    EXPECT_EQ(0U, read.right);
    EXPECT_EQ(1U, read.asked);
}

TEST(ShareWordsTest, RoundedToTheNearestPercentHalvesUp) {
    // With nothing asked there is nothing to divide by, so words take the place of a percentage.
    EXPECT_EQ("none asked", sharewords(0, 0));
    EXPECT_EQ("1 of 3, 33%", sharewords(1, 3));
    EXPECT_EQ("2 of 3, 67%", sharewords(2, 3));
    // The case that decides the rounding: 1 of 8 is 12.5%, which goes up to 13, where cutting off
    // the fraction would give 12.
    EXPECT_EQ("1 of 8, 13%", sharewords(1, 8));
    EXPECT_EQ("4 of 4, 100%", sharewords(4, 4));
    EXPECT_EQ("0 of 5, 0%", sharewords(0, 5));
}

namespace {

// A line of results as a student's page writes it, the counts given.
std::string line(std::size_t number, const std::string& expression, std::size_t right, std::size_t asked,
                 const std::string& rules = "none") {
    // The rules go in word for word, so a caller must use wording that readresultline knows, or
    // the line counts as unreadable. The line break is included, which lets calls simply be added
    // together.
    return std::to_string(number) + ". " + expression + ": " + std::to_string(right) + " of " + std::to_string(asked) +
           " steps right at the first try; the written form right; wrong rules: " + rules + "\n";
}

}  // namespace

TEST(ClassTest, StudentsInAnyOrderWithStrayLinesBetween) {
    const std::string pasted =
        "Results from Monday\n\n" + results("Week 3", "Ann", {{"a+b*c", "abc*+"}, {"a^b^c", "ab^c^"}}) +
        "\r\nthanks!\r\n" + "Set: Week 3\r\nStudent: Bo\r\n" + line(2, "a^b^c", 3, 4) +
        line(1, "a+b*c", 1, 4, "every operator binding alike") + "\n\n" + "Set: Week 3\n" + "Student: Cy\n" +
        line(1, "a+b*c", 4, 4) + line(2, "a^b^c", 0, 4, "^ grouped from the left");
    const ClassResults read = readclass(pasted);
    ASSERT_EQ(2U, read.exercises.size());
    EXPECT_EQ(1U, read.exercises[0].number);
    EXPECT_EQ("a+b*c", read.exercises[0].expression);
    EXPECT_EQ("a^b^c", read.exercises[1].expression);
    ASSERT_EQ(3U, read.students.size());
    EXPECT_EQ("Ann", read.students[0].name);
    EXPECT_EQ("Week 3", read.students[0].title);
    EXPECT_EQ("Bo", read.students[1].name);
    EXPECT_EQ("Cy", read.students[2].name);
    // Bo's lines came in another order, each in its column.
    EXPECT_EQ(1U, read.students[1].cells[0].right);
    EXPECT_EQ(3U, read.students[1].cells[1].right);
    EXPECT_EQ(4U, read.students[1].right);
    EXPECT_EQ(8U, read.students[1].asked);
    // Ann's sessions asked no steps, so she adds 0 of 0. Exercise 1 gets 1 + 4 = 5 right of 4 + 4
    // = 8 from Bo and Cy, exercise 2 gets 3 + 0 = 3 of 8.
    EXPECT_EQ(5U, read.exercises[0].right);
    EXPECT_EQ(8U, read.exercises[0].asked);
    EXPECT_EQ(3U, read.exercises[1].right);
    EXPECT_EQ(8U, read.exercises[1].asked);
    // Ann is counted here although she was asked no steps: sending the line is what counts.
    EXPECT_EQ(3U, read.exercises[1].students);
    EXPECT_EQ(8U, read.right);
    EXPECT_EQ(16U, read.asked);
    EXPECT_FALSE(read.exercises[0].lowest);
    // 3 of 8 is below 5 of 8, so the second exercise is the one marked.
    EXPECT_TRUE(read.exercises[1].lowest);
    // Ann and Cy showed ^ grouped from the left, Bo one binding alike.
    ASSERT_EQ(2U, read.rules.size());
    // The rule shown by more students comes first. Ann's comes from her guess ab^c^, the others
    // from the text of the lines.
    EXPECT_EQ(Misconception::LeftPower, read.rules[0].rule);
    EXPECT_EQ(2U, read.rules[0].students);
    EXPECT_EQ(Misconception::OneLevel, read.rules[1].rule);
    EXPECT_EQ(1U, read.rules[1].students);
    ASSERT_EQ(2U, read.unreadable.size());
    EXPECT_EQ(1U, read.unreadable[0].line);
    EXPECT_EQ("Results from Monday", read.unreadable[0].text);
    EXPECT_EQ(8U, read.unreadable[1].line);
    EXPECT_EQ("thanks!", read.unreadable[1].text);
    // The three headings give the same title and no name comes twice, so there is nothing to note.
    EXPECT_TRUE(read.notes.empty());
}

TEST(ClassTest, ResultsWithNoNameAndAStudentSentTwice) {
    // Two students' lines with no heading, one after the other: the second
    // begins where the numbers start again.
    const std::string pasted = line(1, "a+b", 1, 2) + line(2, "a*b", 2, 2) + line(1, "a+b", 2, 2) + "Student: Ann\n" +
                               line(1, "a+b", 0, 2) + line(2, "a*b", 0, 2, "the parentheses left out") +
                               "Student: Ann\n" + line(1, "a+b", 2, 2) + line(1, "a+b", 1, 2) + "Set: Other\n" +
                               "Student: Di\n" + line(3, "a-b", 1, 1);
    // Going back to exercise 1 without a heading starts Unnamed 2, but under Ann's name a second
    // line for exercise 1 replaces the first and starts no one new.
    const ClassResults read = readclass(pasted);
    ASSERT_EQ(4U, read.students.size());
    EXPECT_EQ("Unnamed 1", read.students[0].name);
    EXPECT_EQ("Unnamed 2", read.students[1].name);
    EXPECT_EQ("Ann", read.students[2].name);
    EXPECT_EQ("Di", read.students[3].name);
    EXPECT_EQ(3U, read.students[0].right);
    // Each student has a place for each exercise of the class, and sent tells whether a line
    // filled it. Unnamed 2 sent exercise 1 alone.
    EXPECT_FALSE(read.students[1].sent[1]);
    // Ann's second results are counted, and within them her last line
    // for exercise 1; her first results' rule is gone with them.
    EXPECT_EQ(1U, read.students[2].right);
    EXPECT_EQ(2U, read.students[2].asked);
    // 3 of 4, 2 of 2, 1 of 2 and 1 of 1.
    EXPECT_EQ(7U, read.right);
    EXPECT_EQ(9U, read.asked);
    // The later results replace the earlier ones whole. Her first results did hold exercise 2, and
    // it is not carried over.
    EXPECT_FALSE(read.students[2].sent[1]);
    EXPECT_TRUE(read.rules.empty());
    ASSERT_EQ(3U, read.exercises.size());
    // 1 + 2 + 1 = 4 right of 6, from the two unnamed students and Ann's last line.
    EXPECT_EQ(4U, read.exercises[0].right);
    EXPECT_EQ(6U, read.exercises[0].asked);
    EXPECT_EQ(3U, read.exercises[0].students);
    // Left to Unnamed 1 alone, since Ann's 0 of 2 went with her first results.
    EXPECT_EQ(2U, read.exercises[1].right);
    EXPECT_EQ(1U, read.exercises[1].students);
    // 4/6 below 2/2 and 1/1, which tie.
    EXPECT_TRUE(read.exercises[0].lowest);
    EXPECT_FALSE(read.exercises[1].lowest);
    EXPECT_FALSE(read.exercises[2].lowest);
    // Results without a title count as a set of their own, so one titled set beside them is enough
    // for the second note.
    EXPECT_EQ((std::vector<std::string>{"Ann's results came more than once; the last are counted.",
                                        "These results come from more than one set: one with no title, \"Other\"."}),
              read.notes);
    EXPECT_TRUE(read.unreadable.empty());
}

TEST(ClassTest, AnExerciseWithNothingAskedIsNeverTheLowest) {
    // Blanks and a tab after a line are no part of it.
    const ClassResults read = readclass(line(1, "a+b", 1, 2) + line(2, "a*b", 2, 2) + " \t\n" +
                                        line(3, "a", 0, 0).insert(line(3, "a", 0, 0).size() - 1, " \t"));
    // The third line has a blank and a tab put in just before its line break, and it is still read
    // as an exercise.
    ASSERT_EQ(3U, read.exercises.size());
    EXPECT_TRUE(read.unreadable.empty());
    EXPECT_TRUE(read.exercises[0].lowest);
    EXPECT_FALSE(read.exercises[1].lowest);
    // Taken as a share of zero, 0 of 0 would fall below 1 of 2 and take the mark from the first
    // exercise.
    EXPECT_FALSE(read.exercises[2].lowest);
}

TEST(ClassTest, RulesShownByAsManyStudentsStandInTheRulesOrder) {
    const ClassResults read = readclass("Student: A\n" + line(1, "a", 0, 1, "every operator binding alike") +
                                        "Student: B\n" + line(1, "a", 0, 1, "^ grouped from the left"));
    ASSERT_EQ(2U, read.rules.size());
    // One student shows each rule, and OneLevel was pasted first. LeftPower still leads, so the
    // tie is settled by the rules' own order and not by who came first.
    EXPECT_EQ(Misconception::LeftPower, read.rules[0].rule);
    EXPECT_EQ(Misconception::OneLevel, read.rules[1].rule);
}

TEST(ClassTest, SharesThatTieMarkNoneAndNothingPastedReadsAsNothing) {
    // 1 of 2 and 2 of 4 are the same share from different counts, so shares are what is compared.
    // The exercise with nothing asked does not break the tie.
    const ClassResults tied = readclass(line(1, "a+b", 1, 2) + line(2, "a*b", 2, 4) + line(3, "a", 0, 0));
    ASSERT_EQ(3U, tied.exercises.size());
    for (const ClassExercise& each : tied.exercises) {
        EXPECT_FALSE(each.lowest) << each.expression;
    }
    const ClassResults nothing = readclass("");
    EXPECT_TRUE(nothing.students.empty());
    EXPECT_TRUE(nothing.unreadable.empty());
    // The heading row is written even for an empty class, with the two totals as its last columns
    // and CRLF at its end.
    EXPECT_EQ("Student,Total right at the first try,Total steps asked\r\n", classcsv(nothing));
    // Lines of nothing but blanks, tabs or a carriage return are passed over and not reported as
    // unreadable.
    const ClassResults blank = readclass("\n \r\n\t\n");
    EXPECT_TRUE(blank.unreadable.empty());
    // A heading with nothing after it is no student.
    EXPECT_TRUE(readclass("Set: A\nStudent: B\n").students.empty());
}

TEST(ClassCsvTest, QuotedWhereTheTextNeedsItAndNoFormulaTaken) {
    const ClassResults read = readclass("Student: Lee, \"Jo\"\n" + line(1, "a,b", 1, 2) + line(2, "-a", 2, 2) +
                                        "Student: =SUM(A1)\n" + line(1, "a,b", 0, 2));
    // A comma or a quote puts the text in quotes, with inner quotes doubled. A name starting with
    // = gets an apostrophe in front, so that a spreadsheet shows it instead of computing it. The
    // heading for -a needs neither, because it begins with its number. An exercise not sent leaves
    // its two cells empty, which keeps it apart from 0 right.
    EXPECT_EQ(
        "Student,\"1. a,b: right at the first try\",\"1. a,b: steps asked\",2. -a: right at the first try,"
        "2. -a: steps asked,Total right at the first try,Total steps asked\r\n"
        "\"Lee, \"\"Jo\"\"\",1,2,2,2,3,4\r\n"
        "\"'=SUM(A1)\",0,2,,,0,2\r\n",
        classcsv(read));
}

// Places are counted from 1, for a reader: the ) of a+b) is at index 3 and is called character 4.
// In (a+(b either ( could be the one left open, so both are named.
TEST(AnswerKeyTest, TheFormOrTheFaultsKindAndPlace) {
    EXPECT_EQ("abc*+", answerkey("a+b*c"));
    EXPECT_EQ("a ) without its ( at character 4", answerkey("a+b)"));
    EXPECT_EQ("a ( never closed at character 1 or 4", answerkey("(a+(b"));
    EXPECT_EQ("a blank inside at character 2", answerkey("a b"));
    // The two bytes are the multiplication sign in UTF-8. The literal is split because a
    // hexadecimal escape takes in as many hex digits as follow, and b is one.
    EXPECT_EQ("a symbol that it cannot read at character 2", answerkey("a\xC3\x97"
                                                                       "b"));
    const std::string notWell = answerkey("a+");
    // rfind with position 0 matches at the very start or not at all, so this checks the opening
    // words and leaves the place after them open.
    EXPECT_EQ(0U, notWell.rfind("not well formed: its form fails the rank test at ", 0)) << notWell;
}

}  // namespace postfix
