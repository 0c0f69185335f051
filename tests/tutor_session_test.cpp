// The tutoring session: what each view may show in each state, and that a
// random walk of a student's actions over thousands of expressions never
// lets one show more while the form is tried first; the score with its
// hints and answers; the whole step at a close; the fault found; and the
// record read back.

#include "tutor_session.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "exercises.h"
#include "step_table.h"

namespace postfix {

namespace {

TutorSession begin(const std::string& expression, bool tryFirst = true, bool practising = false,
                   AskedPart asked = AskedPart::Kind) {
    return opensession(expression, tryFirst, practising, asked, false);
}

std::string tier(const TutorSession& session) {
    return std::string(TIER_NAMES[static_cast<int>(practiceview(session).tier)]);
}

// Each view's state at a glance: the position, the count told, the rows,
// whether a step is asked, the result shown, and the form's views.
struct Glance {
    std::size_t position;
    std::size_t count;
    std::size_t rows;
    bool asking;
    std::string result;
    bool formWhole;
    std::size_t formLength;
};

Glance glance(const TutorSession& session) {
    const StepView steps = stepview(session);
    return {steps.position,           steps.count,     steps.rows,      steps.asking,
            resultview(session).text, steps.formWhole, steps.formLength};
}

void expectglance(const Glance& expected, const TutorSession& session, const std::string& what) {
    const Glance seen = glance(session);
    EXPECT_EQ(expected.position, seen.position) << what;
    EXPECT_EQ(expected.count, seen.count) << what;
    EXPECT_EQ(expected.rows, seen.rows) << what;
    EXPECT_EQ(expected.asking, seen.asking) << what;
    EXPECT_EQ(expected.result, seen.result) << what;
    EXPECT_EQ(expected.formWhole, seen.formWhole) << what;
    if (!expected.formWhole) {
        EXPECT_EQ(expected.formLength, seen.formLength) << what;
    }
}

// a*b+c has six steps, writing a, -, b, *, c, + in turn (abc... ab*c+).
TEST(SessionViewTest, EachStateShowsWhatItMay) {
    TutorSession session = begin("a*b+c");
    expectglance({0, 0, 0, false, "", false, 0}, session, "trying first, at the start");
    moveto(session, 3);
    expectglance({3, 0, 3, false, "", false, 2}, session, "trying first, at step 3");
    EXPECT_EQ(
        "Step 3, b at character 3: to the output. Why: an operand goes straight to the output, in the order "
        "it comes.",
        stepview(session).sentence);
    moveto(session, 6);
    expectglance({6, 6, 6, false, "ab*c+", true, 0}, session, "trying first, at the end");
    // Once the end has been shown, the count is told on the way back too.
    moveto(session, 2);
    expectglance({2, 6, 2, false, "", false, 1}, session, "trying first, back at step 2");
    settryfirst(session, false);
    expectglance({2, 6, 2, false, "ab*c+", true, 0}, session, "released, at step 2");

    TutorSession released = begin("a*b+c", false);
    expectglance({0, 6, 0, false, "ab*c+", true, 0}, released, "released, at the start");
    setwhole(released, true);
    EXPECT_EQ(6U, stepview(released).rows);

    // Your turn asks the first step at the start; no row shows until it is
    // answered, and there is no going past it.
    TutorSession practice = begin("a*b+c", true, true);
    expectglance({1, 0, 0, true, "", false, 0}, practice, "your turn, the first step asked");
    EXPECT_EQ(1U, moveto(practice, 6));
    EXPECT_FALSE(stepview(practice).canForward);
    choose(practice, "output");
    expectglance({1, 0, 1, false, "", false, 1}, practice, "your turn, the first step answered");
    EXPECT_EQ(2U, moveto(practice, 6));
    expectglance({2, 0, 1, true, "", false, 1}, practice, "your turn, the second step asked");
    // The whole table shows no step not yet answered, even released.
    settryfirst(practice, false);
    setwhole(practice, true);
    EXPECT_EQ(1U, stepview(practice).rows);
    EXPECT_FALSE(stepview(practice).canWhole);
}

// The controls that each state leaves of use, the rule in force and the
// symbol at hand.
TEST(SessionViewTest, TheControlsAndTheStepAtHandFollowThePosition) {
    const struct {
        std::size_t position;
        bool back;
        bool forward;
        bool whole;
        std::string rule;
        std::size_t atHand;
    } cases[] = {
        {0, false, true, true, "", 0},
        {1, true, true, true, "output", 0},
        {2, true, true, true, "push", 1},
        {6, true, false, true, "end", 5},
    };
    TutorSession session = begin("a*b+c", false);
    for (const auto& expected : cases) {
        moveto(session, expected.position);
        const StepView view = stepview(session);
        const std::string where = "at " + std::to_string(expected.position);
        EXPECT_EQ(expected.back, view.canBack) << where;
        EXPECT_EQ(expected.forward, view.canForward) << where;
        EXPECT_TRUE(view.canPlay) << where;  // from the end it plays from the start
        EXPECT_EQ(expected.whole, view.canWhole) << where;
        EXPECT_EQ(expected.rule, view.rule) << where;
        EXPECT_EQ(expected.atHand, view.atHand) << where;
    }
    // Trying first, the whole table waits for the end.
    TutorSession trying = begin("a*b+c");
    moveto(trying, 2);
    EXPECT_FALSE(stepview(trying).canWhole);
    // A step asked lets nothing go past it.
    TutorSession asked = begin("a*b+c", false, true);
    const StepView view = stepview(asked);
    EXPECT_EQ((std::vector<bool>{false, false, false, false}),
              (std::vector<bool>{view.canBack, view.canForward, view.canPlay, view.canWhole}));
    EXPECT_EQ("", view.rule);
    // An expression of one step: the end, at once the last.
    TutorSession single = begin("%");
    moveto(single, 1);
    EXPECT_EQ(1U, stepview(single).count);
    EXPECT_TRUE(resultview(single).shown);
}

TEST(SessionViewTest, TheResultLineWaitsForTheEnd) {
    TutorSession session = begin("a+b)");
    moveto(session, 3);
    ResultView result = resultview(session);
    EXPECT_FALSE(result.shown);
    EXPECT_EQ("", result.text);
    EXPECT_EQ(NO_PLACE, result.place);
    EXPECT_EQ("Try it first: step to the end to see the form, or release Try it first.", result.note);
    moveto(session, 4);
    result = resultview(session);
    EXPECT_TRUE(result.error);
    EXPECT_EQ("Invalid Expression; Missing at least one '(' parenthesis.", result.text);
    EXPECT_EQ(3U, result.place);
    EXPECT_FALSE(result.empty);
    EXPECT_EQ("The converter stops at the first error, marked below.", result.note);
    // A character that cannot be read is named as itself.
    TutorSession unread = begin(
        "a\xC3\x97"
        "b");
    moveto(unread, 2);
    EXPECT_EQ(
        "The converter stops at the first error, marked below: the \xC3\x97 there is not one of the symbols this "
        "page converts.",
        resultview(unread).note);
    // Each ( never closed shows with the result, and not before.
    TutorSession unclosed = begin("(a+(b");
    EXPECT_EQ(std::vector<std::size_t>{}, resultview(unclosed).unclosed);
    moveto(unclosed, 6);
    EXPECT_EQ((std::vector<std::size_t>{0, 3}), resultview(unclosed).unclosed);
    EXPECT_TRUE(resultview(begin("  ")).empty);
    EXPECT_EQ("The box is empty.", resultview(begin("  ")).said);

    // The hint at a blank is no part of the page while the form is hidden.
    TutorSession blanks = begin("a + b");
    EXPECT_EQ(HintKind::None, resultview(blanks).hint.kind);
    EXPECT_EQ("", resultview(blanks).hint.words);
    settryfirst(blanks, false);
    EXPECT_EQ(HintKind::Blanks, resultview(blanks).hint.kind);
}

TEST(SessionViewTest, TheStepsAreCopiedAsFarAsTheyWereShown) {
    TutorSession session = begin("(a+b)*c");
    const auto table = [&session](std::size_t rows) {
        std::string text;
        tabulatesteps(session.steps, text, rows);
        return text.substr(1);
    };
    EXPECT_EQ(table(0), copysteps(session));
    moveto(session, 3);
    moveto(session, 1);
    EXPECT_EQ(table(3), copysteps(session));
    moveto(session, 8);
    EXPECT_EQ(table(NO_STEP), copysteps(session));
    EXPECT_NE(std::string::npos, copysteps(session).find("well formed"));
    // Released, the whole at once; with Your turn, only the steps answered.
    EXPECT_EQ(table(NO_STEP), copysteps(begin("(a+b)*c", false)));
    TutorSession practice = begin("(a+b)*c", false, true);
    choose(practice, "push");
    EXPECT_EQ(table(1), copysteps(practice));
}

// A walk of random actions over many expressions: while the form is tried
// first and the end has not been shown, nothing that any view holds tells
// the count of steps, the result, a fault's message or rows not shown.
class SessionWalk {
  public:
    explicit SessionWalk(std::uint32_t seed) : dice(seed) {}

    void walk(const std::string& expression, int actions) {
        TutorSession session = opensession(expression, true, pick(2) == 0,
                                           pick(2) == 0 ? AskedPart::Kind : AskedPart::WholeStep, pick(2) == 0);
        for (int action = 0; action < actions && !::testing::Test::HasFailure(); ++action) {
            act(session);
            check(session, expression);
        }
    }

  private:
    std::mt19937 dice;
    std::string lastGuess;
    GuessReply lastReply;

    std::size_t pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(dice);
    }

    void act(TutorSession& session) {
        const std::size_t count = session.steps.steps.size();
        const std::string& form = session.steps.conversion.postfix;
        lastGuess.clear();
        lastReply = GuessReply();
        switch (pick(12)) {
            case 0:
            case 1:
            case 2:
                moveto(session, session.position + 1);
                break;
            case 3:
                moveto(session, session.position > 0 ? session.position - 1 : 0);
                break;
            case 4:
                moveto(session, pick(2) == 0 ? 0 : count);
                break;
            case 5:
            case 6:
                choose(session, STEP_RULES[pick(std::size(STEP_RULES))].name);
                break;
            case 7: {
                std::vector<std::size_t> places;
                for (std::size_t place = 0; place < 4; ++place) {
                    if (pick(2) == 0) {
                        places.push_back(place);
                    }
                }
                markleaving(session, places);
                break;
            }
            case 8: {
                // The form's start, the form, the form run on, or another text.
                const std::size_t kind = pick(4);
                lastGuess = kind == 0   ? form.substr(0, pick(form.size() + 1))
                            : kind == 1 ? form
                            : kind == 2 ? form + "a"
                                        : std::string("ab+");
                lastReply = guessform(session, lastGuess);
                break;
            }
            case 9:
                settryfirst(session, !session.tryFirst);
                break;
            case 10:
                if (pick(4) == 0) {
                    setpractising(session, !session.practising);
                } else {
                    setasked(session, pick(2) == 0 ? AskedPart::Kind : AskedPart::WholeStep);
                }
                break;
            default:
                namefault(session, pick(session.steps.text.size() + 1),
                          static_cast<FaultKind>(pick(std::size(FAULT_KINDS))));
                break;
        }
    }

    void check(const TutorSession& session, const std::string& expression) {
        const std::size_t count = session.steps.steps.size();
        const StepView steps = stepview(session);
        const ResultView result = resultview(session);
        const PracticeView practice = practiceview(session);
        const std::string copied = copysteps(session);
        ASSERT_LE(steps.rows, count) << expression;
        // With Your turn, no row of a step not answered.
        if (session.practising && !session.steps.text.empty()) {
            std::size_t answered = 0;
            while (answered < session.answers.size() && session.answers[answered].answered) {
                ++answered;
            }
            ASSERT_LE(steps.rows, answered) << expression;
        }
        const Conversion& conversion = session.steps.conversion;
        if (lastReply.right) {
            ASSERT_TRUE(conversion.wellFormed) << expression;
        }
        const bool endShown = session.furthest == count;
        if (!session.tryFirst || endShown || session.steps.text.empty()) {
            return;
        }
        const std::string where =
            expression + " at " + std::to_string(session.position) + ", furthest " + std::to_string(session.furthest);
        ASSERT_EQ(0U, steps.count) << where;
        ASSERT_FALSE(result.shown) << where;
        ASSERT_EQ("", result.text) << where;
        ASSERT_EQ("", result.hint.words) << where;
        ASSERT_EQ("", result.verdict) << where;
        ASSERT_EQ(NO_PLACE, result.place) << where;
        ASSERT_LE(steps.rows, session.furthest) << where;
        ASSERT_FALSE(steps.formWhole) << where;
        const std::size_t shownOutput =
            session.furthest == 0 ? 0 : stepoutput(session.steps, session.furthest - 1).size();
        ASSERT_LE(steps.formLength, shownOutput) << where;
        std::string table;
        tabulatesteps(session.steps, table, session.furthest);
        ASSERT_EQ(table.substr(1), copied) << where;
        const std::string texts = steps.sentence + "\n" + result.note + "\n" + result.said + "\n" + practice.words +
                                  "\n" + copied + "\n" + (lastGuess.empty() ? "" : lastReply.words);
        static const std::regex counted("Step [0-9]+ of ");
        ASSERT_FALSE(std::regex_search(texts, counted)) << where << "\n" << texts;
        ASSERT_EQ(std::string::npos, texts.find("Invalid Expression")) << where << "\n" << texts;
        ASSERT_EQ(std::string::npos, texts.find("NOT WELL-FORMED")) << where << "\n" << texts;
        if (!lastGuess.empty()) {
            // No guess names the last step or the form's length.
            ASSERT_LT(lastReply.step, count) << where << " / " << lastGuess;
            ASSERT_EQ(std::string::npos, lastReply.words.find("runs on")) << where << " / " << lastGuess;
            ASSERT_EQ(std::string::npos, lastReply.words.find("no postfix form")) << where << " / " << lastGuess;
        }
    }
};

TEST(SessionWalkTest, NothingShowsAheadOfTheStepsWhileTryingFirst) {
    SessionWalk walker(20270104);
    std::mt19937 dice(7);
    const std::string symbols = "abc+-*/^()) %";
    for (std::uint32_t seed = 0; seed < 350 && !HasFailure(); ++seed) {
        for (int level = 1; level <= EXERCISE_LEVELS; ++level) {
            walker.walk(makeexercise(level, seed), 40);
        }
        std::string made;
        for (std::size_t length = 1 + dice() % 9; length > 0; --length) {
            made += symbols[dice() % symbols.size()];
        }
        walker.walk(made, 40);
    }
}

// The comparison shows with the step it decided, never while that step is
// asked.
TEST(SessionViewTest, TheComparisonShowsOnceItsStepIsShown) {
    TutorSession session = begin("a+b*c", true, true);
    for (const char* kind : {"output", "push", "output"}) {
        moveto(session, session.position + 1);
        choose(session, kind);
    }
    moveto(session, 4);
    EXPECT_TRUE(stepview(session).asking);
    EXPECT_EQ(ComparedWith::Nothing, stepview(session).comparison.with);
    EXPECT_EQ("", stepview(session).comparison.words);
    choose(session, "pop-push");
    choose(session, "push");
    EXPECT_FALSE(stepview(session).asking);
    EXPECT_EQ(ComparedWith::Below, stepview(session).comparison.with);
    EXPECT_EQ("* binds tighter than + below it, so + waits", stepview(session).comparison.words);
    // Stepping alone, each step shows its own.
    TutorSession stepped = begin("a*b+c");
    moveto(stepped, 4);
    EXPECT_EQ(ComparedWith::Popped, stepview(stepped).comparison.with);
    moveto(stepped, 5);
    EXPECT_EQ(ComparedWith::Nothing, stepview(stepped).comparison.with);
    moveto(stepped, 0);
    EXPECT_EQ(ComparedWith::Nothing, stepview(stepped).comparison.with);
}

// A step's first try counts: right at once is right; a wrong first try is
// asked again with a pointer at the comparison; a wrong second try gets the
// answer, and the step shows.
TEST(SessionScoreTest, FirstTriesCountAndSecondTriesTeach) {
    TutorSession session = begin("a*b+c", true, true);
    EXPECT_TRUE(choose(session, "output").right);
    EXPECT_EQ("right", tier(session));
    moveto(session, 2);
    // * on an empty stack: pushed. A wrong first try counts, and hints.
    const Counted wrong = choose(session, "output");
    EXPECT_TRUE(wrong.counted);
    EXPECT_FALSE(wrong.right);
    EXPECT_EQ("push", wrong.kind);
    EXPECT_EQ("hint", tier(session));
    EXPECT_EQ("What waits on the stack for the * at hand to be compared with?", practiceview(session).words);
    EXPECT_TRUE(stepview(session).asking);
    // The choice found wrong is closed and marked so; the others are open.
    EXPECT_FALSE(practiceview(session).open[static_cast<int>(StepRule::Output)]);
    EXPECT_TRUE(practiceview(session).open[static_cast<int>(StepRule::Push)]);
    EXPECT_EQ("wrong", practiceview(session).chosen[static_cast<int>(StepRule::Output)]);
    EXPECT_EQ("", practiceview(session).chosen[static_cast<int>(StepRule::Push)]);
    EXPECT_FALSE(choose(session, "push").counted);
    EXPECT_EQ("right", tier(session));
    EXPECT_EQ("right", practiceview(session).chosen[static_cast<int>(StepRule::Push)]);
    EXPECT_FALSE(stepview(session).asking);
    EXPECT_EQ("1 of 2 right", practiceview(session).score);
    moveto(session, 3);
    choose(session, "output");
    moveto(session, 4);
    // + pops *: two wrong tries give the answer and show the step.
    choose(session, "push");
    EXPECT_EQ("Compare the + at hand with the * on top: which binds tighter?", practiceview(session).words);
    choose(session, "output");
    EXPECT_EQ("answer", tier(session));
    EXPECT_EQ(0U, practiceview(session).words.rfind("Not quite: operators are popped, then it is pushed, because", 0))
        << practiceview(session).words;
    EXPECT_FALSE(stepview(session).asking);
    EXPECT_EQ("2 of 4 right", practiceview(session).score);
    // At the answer, the wrong rule that would have pushed is named.
    EXPECT_EQ(Misconception::LevelsSwapped, practiceview(session).rule);
    // Nothing more is taken at an answered step.
    EXPECT_FALSE(choose(session, "pop-push").counted);
    EXPECT_EQ("2 of 4 right", practiceview(session).score);
    // The wrong rule named stands in the exercise's results.
    EXPECT_EQ(std::vector<Misconception>{Misconception::LevelsSwapped}, sessionresult(session).rules);
    EXPECT_EQ(
        "1. a*b+c: 2 of 4 steps right at the first try; the written form not written; wrong rules: + and - "
        "binding tighter than * and /",
        resultline(1, "a*b+c", session));
}

// Once a step is answered, right or by its answer, the feedback says what
// to do next; while it is still asked, nothing; at the last, the summary.
TEST(SessionGuideTest, AnAnsweredStepSaysWhatComesNext) {
    TutorSession session = begin("a*b+c", true, true, AskedPart::WholeStep);
    EXPECT_EQ("", practiceview(session).guide);
    choose(session, "output");
    EXPECT_EQ("Press Next for step 2.", practiceview(session).guide);
    moveto(session, 2);
    choose(session, "output");
    EXPECT_EQ("hint", tier(session));
    EXPECT_EQ("", practiceview(session).guide);
    choose(session, "pop-push");
    EXPECT_EQ("answer", tier(session));
    EXPECT_EQ("Press Next for step 3.", practiceview(session).guide);
    moveto(session, 3);
    choose(session, "output");
    moveto(session, 4);
    // The kind right at a step that pops: its marks are still asked.
    choose(session, "pop-push");
    EXPECT_TRUE(stepview(session).marking);
    EXPECT_EQ("", practiceview(session).guide);
    markleaving(session, {0});
    EXPECT_EQ("Press Next for step 5.", practiceview(session).guide);
    // Back at an answered step, the guide still points past it.
    moveto(session, 1);
    EXPECT_EQ("Press Next for step 2.", practiceview(session).guide);
    moveto(session, 5);
    choose(session, "output");
    moveto(session, 6);
    EXPECT_FALSE(sessionsummary(session, 2).shown);
    choose(session, "end");
    EXPECT_EQ("", practiceview(session).guide);
    markleaving(session, {0});
    EXPECT_EQ("That was the last step: how it went is below.", practiceview(session).guide);
    // Without Your turn there is nothing to guide.
    TutorSession watching = begin("a+b", true, false);
    moveto(watching, 2);
    EXPECT_EQ("", practiceview(watching).guide);
    EXPECT_FALSE(sessionsummary(watching, 1).shown);
}

// The summary counts this expression's first tries by kind, names the
// wrong rules seen, and leans the next exercise on the weakest kind, or
// moves up a level when every kind was right.
TEST(SessionGuideTest, TheSummaryGivesTheKindsTheRulesAndWhatToTryNext) {
    const auto answerall = [](TutorSession& session, const std::vector<std::vector<std::string>>& tries) {
        for (std::size_t step = 0; step < tries.size(); ++step) {
            for (const std::string& kind : tries[step]) {
                choose(session, kind);
            }
            moveto(session, step + 2);
        }
    };
    TutorSession session = begin("a*b+c", true, true);
    answerall(session, {{"output"}, {"push"}, {"output"}, {"push", "output"}, {"output"}, {"end"}});
    const SessionSummary summary = sessionsummary(session, 2);
    ASSERT_TRUE(summary.shown);
    EXPECT_EQ("5 of 6 steps right at the first try.", summary.right);
    EXPECT_EQ("By kind: Output 3 of 3; Push 1 of 1; Pop, then push 0 of 1; End 1 of 1.", summary.kinds);
    EXPECT_EQ("Wrong rules seen: + and - binding tighter than * and /.", summary.rules);
    EXPECT_EQ("Try next: a new exercise at level 2, leaning on the kind of step you found hardest: Pop, then push.",
              summary.next);
    EXPECT_EQ(2, summary.level);
    EXPECT_EQ(1U, summary.tallies[static_cast<std::size_t>(StepRule::PopPush)].asked);
    EXPECT_EQ(0U, summary.tallies[static_cast<std::size_t>(StepRule::PopPush)].right);
    EXPECT_EQ(3U, summary.tallies[static_cast<std::size_t>(StepRule::Output)].right);
    // Its tallies lean a new exercise as the standing's would.
    EXPECT_EQ(leanedexercise(2, 7, StepRule::PopPush), newexercise(2, 7, summary.tallies));

    TutorSession perfect = begin("a-b", true, true);
    answerall(perfect, {{"output"}, {"push"}, {"output"}, {"end"}});
    const SessionSummary up = sessionsummary(perfect, 3);
    EXPECT_EQ("No wrong rule showed in your answers.", up.rules);
    EXPECT_EQ("Every kind was right: try level 4.", up.next);
    EXPECT_EQ(4, up.level);
    const SessionSummary top = sessionsummary(perfect, EXERCISE_LEVELS);
    EXPECT_EQ("Every kind was right: try another exercise at level 5.", top.next);
    EXPECT_EQ(EXERCISE_LEVELS, top.level);
    // A level out of range is taken as the nearest.
    EXPECT_EQ(2, sessionsummary(perfect, 0).level);

    // Steps a link took as answered count for nothing.
    TutorSession linked = begin("a-b", true, true);
    answerbefore(linked, 4);
    moveto(linked, 4);
    choose(linked, "end");
    EXPECT_EQ("1 of 1 steps right at the first try.", sessionsummary(linked, 1).right);
    TutorSession none = begin("a-b", true, true);
    answerbefore(none, 5);
    ASSERT_TRUE(sessionsummary(none, 1).shown);
    EXPECT_EQ("Try next: a new exercise at level 1, answering each step.", sessionsummary(none, 1).next);
    EXPECT_EQ("", sessionsummary(none, 1).kinds);
}

// A link that opens at a step takes the steps before it as answered, not
// counted; the step itself is asked.
TEST(SessionScoreTest, TheStepsBeforeALinksStepAreTakenAsAnswered) {
    TutorSession session = begin("a*b+c", true, true);
    answerbefore(session, 3);
    EXPECT_EQ(3U, moveto(session, 6));
    EXPECT_TRUE(stepview(session).asking);
    EXPECT_EQ(2U, stepview(session).rows);
    EXPECT_EQ("", practiceview(session).score);
}

TEST(SessionScoreTest, HintsNameNoActionAndNoChoice) {
    for (const std::string expression : {"a*b+c", "(a+b)^c^d", "a+b)", "a-b-c", "(a", "a b", "a%b"}) {
        const ConversionSteps steps = convertsteps(expression);
        for (std::size_t index = 0; index < steps.steps.size(); ++index) {
            const std::string hint = choicehint(steps, index);
            for (const StepRuleWords& words : STEP_RULES) {
                std::string choice(words.choice);
                choice[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(choice[0])));
                EXPECT_EQ(std::string::npos, hint.find(choice)) << expression << " " << index << ": " << hint;
                EXPECT_EQ(std::string::npos, hint.find(std::string(words.choice))) << expression << " " << index;
            }
            for (const std::string action : {"push", "pop", "output", "drop", "error", "Invalid"}) {
                EXPECT_EQ(std::string::npos, hint.find(action)) << expression << " " << index << ": " << hint;
            }
        }
    }
}

// At the whole step, what leaves the stack is marked: at a close the ( too.
TEST(SessionWholeStepTest, TheOpeningLeavesAtAClose) {
    TutorSession session = begin("(a+b)*c", true, true, AskedPart::WholeStep);
    for (const std::string kind : {"push", "output", "push", "output"}) {
        choose(session, kind);
        moveto(session, session.position + 1);
    }
    // At ): the stack is ( +.
    choose(session, "close");
    EXPECT_TRUE(stepview(session).marking);
    EXPECT_EQ(2U, practiceview(session).depth);
    EXPECT_EQ("Right: Close. What leaves the stack?", practiceview(session).words);
    const Counted first = markleaving(session, {1});
    EXPECT_TRUE(first.counted);
    EXPECT_FALSE(first.right);
    EXPECT_EQ("hint", tier(session));
    EXPECT_EQ("What stands on the stack above the ( that this ) closes, and what becomes of that ( itself?",
              practiceview(session).words);
    EXPECT_FALSE(markleaving(session, {0, 1}).counted);
    EXPECT_EQ("right", tier(session));
    EXPECT_EQ(0U, practiceview(session).words.rfind("Right: + leaves the stack, and the ( under it, dropped", 0));
    EXPECT_FALSE(stepview(session).asking);

    // Right at once, kind and marks, counts right.
    TutorSession again = begin("(a+b)*c", true, true, AskedPart::WholeStep);
    for (const std::string kind : {"push", "output", "push", "output"}) {
        choose(again, kind);
        moveto(again, again.position + 1);
    }
    choose(again, "close");
    EXPECT_TRUE(markleaving(again, {0, 1}).right);
    // Asked the kind alone from then on, a step whose kind was right shows.
    TutorSession switched = begin("a+b", true, true, AskedPart::WholeStep);
    for (const std::string kind : {"output", "push", "output"}) {
        choose(switched, kind);
        moveto(switched, switched.position + 1);
    }
    choose(switched, "end");
    ASSERT_TRUE(stepview(switched).marking);
    setasked(switched, AskedPart::Kind);
    EXPECT_FALSE(stepview(switched).asking);
    EXPECT_EQ(4U, switched.furthest);
    EXPECT_TRUE(resultview(switched).shown);
    // Two wrong tries at the marks give the answer.
    TutorSession wrong = begin("a+b", true, true, AskedPart::WholeStep);
    for (const std::string kind : {"output", "push", "output"}) {
        choose(wrong, kind);
        moveto(wrong, wrong.position + 1);
    }
    choose(wrong, "end");
    markleaving(wrong, {});
    markleaving(wrong, {});
    EXPECT_EQ("answer", tier(wrong));
    EXPECT_EQ(
        "Not quite: + leaves the stack, because at the end every operator still waiting goes to the output, "
        "top first.",
        practiceview(wrong).words);
}

TEST(SessionFaultTest, TheFaultIsFoundByItsKindAndPlace) {
    const struct {
        std::string expression;
        FaultKind kind;
        std::vector<std::size_t> places;
    } faults[] = {
        {"a+b)", FaultKind::NoOpening, {3}},
        {"(a+(b", FaultKind::Unclosed, {0, 3}},
        {"a %b", FaultKind::Blank, {1}},
        {"a%b", FaultKind::Unread, {1}},
        {"a+*b", FaultKind::NotWellFormed, {2}},
        {"a+b", FaultKind::None, {}},
        // Places count characters, not bytes.
        {"\xc3\xa9+a", FaultKind::Unread, {0}},
        {"a+\xc3\xa9", FaultKind::Unread, {2}},
        {"  a+b)", FaultKind::NoOpening, {5}},
    };
    for (const auto& fault : faults) {
        const TutorSession session = begin(fault.expression);
        EXPECT_EQ(fault.kind, faultof(session)) << fault.expression;
        EXPECT_EQ(fault.places, faultplaces(session)) << fault.expression;
    }
    TutorSession session = begin("(a+(b");
    const FaultReply wrong = namefault(session, 0, FaultKind::NoOpening);
    EXPECT_FALSE(wrong.right);
    EXPECT_TRUE(wrong.counted.counted);
    EXPECT_EQ("fault", wrong.counted.kind);
    // Before the end, a wrong answer tells nothing of the fault.
    EXPECT_EQ("Not quite: that is not the fault with its place. Look again, or step to the end.", wrong.words);
    const FaultReply right = namefault(session, 3, FaultKind::Unclosed);
    EXPECT_TRUE(right.right);
    EXPECT_FALSE(right.counted.counted);
    EXPECT_EQ("Right: the fault is a ( never closed, at character 4.", right.words);
    EXPECT_TRUE(sessionresult(session).faultFound);
    // Once the end is shown, a wrong answer is told the fault.
    TutorSession shown = begin("a+*b");
    moveto(shown, 5);
    EXPECT_EQ("Not quite: the fault is not well formed: its form fails the rank test, at character 3.",
              namefault(shown, 0, FaultKind::Blank).words);
    TutorSession none = begin("a+b", false);
    EXPECT_EQ("Not quite: the expression has no fault: its form is well formed.",
              namefault(none, 0, FaultKind::Blank).words);
}

// A written form's reply: the verdict, what the form holds once its step
// has been shown, and the wrong rule whose form it is.
TEST(SessionGuessTest, TheReplyTellsWhatMayBeTold) {
    TutorSession session = begin("a+b*c");
    GuessReply reply = guessform(session, "abc+*");
    EXPECT_EQ("Not quite: your form goes wrong at its 4th character, marked.", reply.words);
    EXPECT_EQ(Misconception::EndBottomFirst, reply.rule);
    moveto(session, 6);
    reply = guessform(session, "abc+*");
    EXPECT_EQ(
        "Not quite: your form goes wrong at its 4th character, marked; step 6 writes that place. The form has "
        "* there.",
        reply.words);
    EXPECT_EQ(6U, reply.step);
    EXPECT_EQ(3U, reply.at);
    EXPECT_EQ(Misconception::OneLevel, guessform(session, "ab+c*").rule);
    EXPECT_TRUE(guessform(session, "abc*+").right);
    EXPECT_EQ(
        "1. a+b*c: 0 of 0 steps right at the first try; the written form right; wrong rules: the stack emptied "
        "from the bottom at the end, every operator binding alike",
        resultline(1, "a+b*c", session));
}

// What a record holds is done again: the same state, the same views.
TEST(SessionRecordTest, ARecordBringsTheSessionBack) {
    TutorSession session = begin("a*(b+c)", true, true, AskedPart::WholeStep);
    choose(session, "output");
    moveto(session, 2);
    choose(session, "output");
    choose(session, "push");
    moveto(session, 3);
    choose(session, "push");
    guessform(session, "abc+*");
    guessform(session, "a\nb:\x01");
    namefault(session, 2, FaultKind::Blank);
    moveto(session, 1);
    // The whole step's marks, after a move back and forth while they are asked.
    moveto(session, 3);
    for (const std::string kind : {"output", "push", "output"}) {
        moveto(session, session.position + 1);
        choose(session, kind);
    }
    moveto(session, 7);
    choose(session, "close");
    ASSERT_TRUE(stepview(session).marking);
    moveto(session, 2);
    moveto(session, 7);
    markleaving(session, {2});
    markleaving(session, {1, 2});
    ASSERT_FALSE(stepview(session).asking);
    moveto(session, 1);
    const std::string record = sessionrecord(session);
    TutorSession restored;
    ASSERT_TRUE(restoresession(restored, "a*(b+c)", record)) << record;
    EXPECT_EQ(practiceview(session).words, practiceview(restored).words);
    ASSERT_EQ(7U, restored.answers.size());
    EXPECT_EQ((std::vector<std::vector<std::size_t>>{{2}, {1, 2}}), restored.answers[6].marks);
    // A link's answered steps are in the record too.
    TutorSession linked = begin("a+b", true, true);
    answerbefore(linked, 2);
    moveto(linked, 2);
    TutorSession relinked;
    ASSERT_TRUE(restoresession(relinked, "a+b", sessionrecord(linked)));
    EXPECT_EQ(2U, relinked.position);
    EXPECT_TRUE(stepview(relinked).asking);
    EXPECT_EQ(record, sessionrecord(restored));
    EXPECT_EQ(session.position, restored.position);
    EXPECT_EQ(session.furthest, restored.furthest);
    EXPECT_EQ(practiceview(session).score, practiceview(restored).score);
    EXPECT_EQ(stepview(session).sentence, stepview(restored).sentence);
    EXPECT_EQ(resultline(1, "a*(b+c)", session), resultline(1, "a*(b+c)", restored));
    EXPECT_EQ(
        "1. a*(b+c): 5 of 7 steps right at the first try; the written form right; the fault not found yet; "
        "wrong rules: none",
        resultline(1, "a*(b+c)", restored));
    ASSERT_EQ(2U, restored.guesses.size());
    EXPECT_EQ("a\nb:\x01", restored.guesses[1].written);

    // What cannot be read is read as far as it goes.
    for (const std::string broken : {"T1\nQ\n@0\n", "T1\nM4", "G9:ab\n@0\n", "T2\n@0\n", "T1\n@x\n", "T1\n"}) {
        TutorSession read;
        EXPECT_FALSE(restoresession(read, "a+b", broken)) << broken;
    }
}

}  // namespace

}  // namespace postfix
