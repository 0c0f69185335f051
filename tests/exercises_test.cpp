// The exercises: the same seed gives the same expression, each level's
// expressions have its features over many seeds, and a new exercise leans
// on the kind of step asked for.

#include "exercises.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "conversion_steps.h"

namespace postfix {

namespace {

// A multiple of the five faults, so that over a full run level 5 meets each fault 400 times. It
// also has to be large enough for the rarest operand counts to turn up, since the span test wants
// both ends of every range.
constexpr std::uint32_t SEEDS = 2000;

// Counts lower-case letters, which is enough because an operand is a single letter from 'a' on;
// operators, blanks and a foreign character such as '&' are left out.
std::size_t operandsof(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char character) { return (character >= 'a' && character <= 'z'); }));
}

// Keeps a running depth and remembers its peak: "(a-(b+c))" goes 1, 2, 1, 0 and gives 2. Balance
// is not checked here; a ')' with no opening takes the depth below 0 and leaves the peak as it
// was.
int nestingof(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    for (const char character : text) {
        depth += character == '(' ? 1 : character == ')' ? -1 : 0;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// True as soon as one of the characters occurs, not the whole run of them. So a false answer for
// "()^" rules out all three at once, while a true one does not tell which was found.
bool holds(const std::string& text, const std::string& characters) {
    return text.find_first_of(characters) != std::string::npos;
}

TEST(ExerciseTest, TheSameSeedGivesTheSameExpression) {
    // As they are on every platform: a change of the generator changes
    // what the links that students and teachers keep open.
    const struct {
        int level;
        std::uint32_t seed;
        std::string expression;
    } pinned[] = {
        {1, 0, "a-b-c-d"},
        {1, 1, "a-b+c/d"},
        {2, 0, "(a-b)/c+(d+e-f)"},
        {2, 1, "a-b-(c-d)*e"},
        {3, 0, "(a+b-c-d)^e^f"},
        {3, 1, "a^b^c/d"},
        {4, 0, "((a/b)^c/(d+e)-f)*(g+(h+i))"},
        {4, 1, "((a+(b-c))/(d+e))^(f+(g-h)+i*j-(k^l)^(m*n))"},
        {5, 0, "(a&b)/((c+d)/e)"},
        {5, 1, "(a *b)^c-(d+e)"},
        {5, 2, "a/b/c)-d^e"},
        {5, 3, "(a+b*(c^d*e)"},
        {5, 4, "a^*b^(c*d)*(e-f)"},
    };
    for (const auto& exercise : pinned) {
        EXPECT_EQ(exercise.expression, makeexercise(exercise.level, exercise.seed)) << exercise.level;
    }
    // A seed gives the same whatever was made before it: made in turn, then
    // again the other way round, level and seed alike.
    constexpr std::uint32_t seeds = 50;
    std::vector<std::string> inTurn;
    for (int level = 1; level <= EXERCISE_LEVELS; ++level) {
        for (std::uint32_t seed = 0; seed < seeds; ++seed) {
            inTurn.push_back(makeexercise(level, seed));
        }
    }
    for (int level = EXERCISE_LEVELS; level >= 1; --level) {
        std::set<std::string> made;
        for (std::uint32_t seed = seeds; seed-- > 0;) {
            const std::string again = makeexercise(level, seed);
            EXPECT_EQ(inTurn[(static_cast<std::size_t>(level) - 1) * seeds + seed], again) << level << " " << seed;
            made.insert(again);
        }
        // Seeds differ in what they give.
        EXPECT_GT(made.size(), 25U) << "level " << level;
    }
}

TEST(ExerciseTest, LevelsOneToFourConvertWellFormedWithTheirFeatures) {
    for (std::uint32_t seed = 0; seed < SEEDS; ++seed) {
        for (int level = 1; level <= 4; ++level) {
            const std::string text = makeexercise(level, seed);
            const ConversionSteps steps = convertsteps(text);
            // ASSERT rather than EXPECT: it leaves the test at the first bad expression, where
            // thousands of seeds would otherwise each report the same trouble. The message carries
            // level and seed, enough to make the expression again.
            ASSERT_TRUE(steps.conversion.wellFormed) << "level " << level << " seed " << seed << ": " << text;
            // Every operand a letter of its own, from a.
            const std::size_t operands = operandsof(text);
            // The letters in the order they stand in the text. Comparing them with "abc..." of the
            // same length catches a letter that is repeated, skipped or out of order, not just a
            // wrong count: four operands must read "abcd".
            std::string letters;
            std::copy_if(text.begin(), text.end(), std::back_inserter(letters),
                         [](char character) { return character >= 'a' && character <= 'z'; });
            std::string expected(operands, 'a');
            for (std::size_t at = 0; at < operands; ++at) {
                expected[at] = static_cast<char>('a' + at);
            }
            ASSERT_EQ(expected, letters) << text;
            switch (level) {
                case 1:
                    ASSERT_TRUE(operands >= 3 && operands <= 5) << text;
                    ASSERT_FALSE(holds(text, "()^")) << text;
                    break;
                case 2:
                    // Looking for the opening one is enough, as the text has already been found
                    // well formed and so has its closing one too.
                    ASSERT_TRUE(holds(text, "(")) << text;
                    ASSERT_FALSE(holds(text, "^")) << text;
                    break;
                case 3:
                    ASSERT_TRUE(text.find('^') != std::string::npos) << text;
                    // Looks for a letter between two powers, as "^b^" in "a^b^c", the chain in
                    // which the second '^' is pushed on the first instead of popping it. The base
                    // in front is left open, since it may be a parenthesis: "(a+b-c-d)^e^f" passes
                    // by its "^e^".
                    ASSERT_TRUE(std::any_of(letters.begin(), letters.end(), [&](char letter) {
                        return text.find(std::string("^") + letter + "^") != std::string::npos;
                    })) << text;
                    break;
                // Level 4, the last the loop reaches.
                default:
                    ASSERT_TRUE(operands >= 9 && operands <= 15) << text;
                    // One search for each operator, because holds would be content with a single
                    // one of the five.
                    for (const char symbol : std::string("+-*/^")) {
                        ASSERT_NE(std::string::npos, text.find(symbol)) << text;
                    }
                    ASSERT_GE(nestingof(text), 2) << text;
                    break;
            }
        }
    }
}

// Each level's operands span its whole range over the seeds.
TEST(ExerciseTest, EachLevelSpansItsOperands) {
    // Fewest and most operands, level 1 first, hence the index level - 1 below.
    const std::pair<std::size_t, std::size_t> spans[] = {{3, 5}, {4, 7}, {4, 6}, {9, 15}};
    for (int level = 1; level <= 4; ++level) {
        // A sorted set: its first element is the fewest operands met, its last the most. With the
        // ends right, the size shows that no count between them is missing; for level 4 that is 15
        // - 9 + 1 = 7 different counts.
        std::set<std::size_t> counts;
        for (std::uint32_t seed = 0; seed < SEEDS; ++seed) {
            counts.insert(operandsof(makeexercise(level, seed)));
        }
        const auto [fewest, most] = spans[level - 1];
        EXPECT_EQ(fewest, *counts.begin()) << "level " << level;
        EXPECT_EQ(most, *counts.rbegin()) << "level " << level;
        EXPECT_EQ(most - fewest + 1, counts.size()) << "level " << level;
    }
}

TEST(ExerciseTest, LevelFiveHoldsEachFaultInTurn) {
    // The order is part of the contract: the entry at seed % EXERCISE_FAULTS is the fault that
    // seed must give, so seed 7 gives WhitespaceInside. None stands for the expression that
    // converts but whose form fails the rank test, which is why wellFormed is checked as well as
    // the error.
    const ConversionError errors[] = {ConversionError::TokenNotRecognized, ConversionError::WhitespaceInside,
                                      ConversionError::MissingOpening, ConversionError::MissingClosing,
                                      ConversionError::None};
    // Stops the build if a fault is added without its entry here, as the index below would then
    // run past the table.
    static_assert(std::size(errors) == EXERCISE_FAULTS);
    for (std::uint32_t seed = 0; seed < SEEDS; ++seed) {
        const std::string text = makeexercise(5, seed);
        const Conversion conversion = convertsteps(text).conversion;
        ASSERT_EQ(errors[seed % EXERCISE_FAULTS], conversion.error) << "seed " << seed << ": " << text;
        ASSERT_FALSE(conversion.wellFormed) << text;
    }
}

// Seed 3 is kept the same on both sides, so that the level alone can make a difference.
TEST(ExerciseTest, ALevelBeyondTheRangeIsTheNearest) {
    EXPECT_EQ(makeexercise(1, 3), makeexercise(0, 3));
    EXPECT_EQ(makeexercise(1, 3), makeexercise(-4, 3));
    EXPECT_EQ(makeexercise(5, 3), makeexercise(6, 3));
}

TEST(ExerciseTest, TheChoicesAtLevelFiveKeepTheirFault) {
    for (std::size_t choice = 0; choice < EXERCISE_CHOICES; ++choice) {
        EXPECT_EQ(10 + choice, exercisechoice(2, 10, choice));
        EXPECT_EQ(10 % EXERCISE_FAULTS, exercisechoice(5, 10, choice) % EXERCISE_FAULTS);
    }
    EXPECT_NE(exercisechoice(5, 10, 1), exercisechoice(5, 10, 2));
    // Counting up while the last seed is not passed, down from where it would be.
    EXPECT_EQ(UINT32_MAX, exercisechoice(5, UINT32_MAX - 15, 3));
    EXPECT_EQ(UINT32_MAX - 14 - 15, exercisechoice(5, UINT32_MAX - 14, 3));
    // Up to the last seed and past where counting up would wrap.
    for (std::uint32_t back = 0; back < 4 * EXERCISE_FAULTS; ++back) {
        const std::uint32_t first = UINT32_MAX - back;
        std::set<std::uint32_t> seeds;
        for (std::size_t choice = 0; choice < EXERCISE_CHOICES; ++choice) {
            const std::uint32_t seed = exercisechoice(5, first, choice);
            EXPECT_EQ(first % EXERCISE_FAULTS, seed % EXERCISE_FAULTS) << first << " " << choice;
            seeds.insert(seed);
        }
        EXPECT_EQ(EXERCISE_CHOICES, seeds.size()) << first;
    }
}

TEST(ExerciseTest, AnExerciseIsNamedByItsLevelAndSeedInDigits) {
    const struct {
        std::string level;
        std::string seed;
        bool valid;
        int named;
        std::uint32_t seeded;
    } cases[] = {
        {"3", "1", true, 3, 1},   {"5", "4294967295", true, 5, UINT32_MAX},
        {"1", "007", true, 1, 7}, {"0", "1", false, 0, 0},
        {"6", "1", false, 0, 0},  {"2", "4294967296", false, 0, 0},
        {"", "1", false, 0, 0},   {"1", "", false, 0, 0},
        {"1", "-1", false, 0, 0}, {"1", "1e3", false, 0, 0},
        {"1", " 1", false, 0, 0}, {"99999999999999999999", "1", false, 0, 0},
    };
    for (const auto& example : cases) {
        const ExerciseName named = exercisenamed(example.level, example.seed);
        EXPECT_EQ(example.valid, named.valid) << example.level << " " << example.seed;
        EXPECT_EQ(example.named, named.level) << example.level << " " << example.seed;
        EXPECT_EQ(example.seeded, named.seed) << example.level << " " << example.seed;
    }
}

TEST(ExerciseTest, AKeptTallyIsWholeAndNoMoreRightThanAsked) {
    EXPECT_TRUE(validtally(0, 0));
    EXPECT_TRUE(validtally(5, 5));
    EXPECT_TRUE(validtally(MOST_TALLIED, 1));
    EXPECT_FALSE(validtally(3, 4));
    EXPECT_FALSE(validtally(-1, 0));
    EXPECT_FALSE(validtally(2.5, 1));
    EXPECT_FALSE(validtally(2, 0.5));
    EXPECT_FALSE(validtally(MOST_TALLIED + 1, 0));
    EXPECT_FALSE(validtally(std::numeric_limits<double>::quiet_NaN(), 0));
    EXPECT_FALSE(validtally(std::numeric_limits<double>::infinity(), 0));
}

// A new exercise leans on the weakest kind of step asked, never on the
// fault found, and on none where none was asked.
TEST(ExerciseTest, ANewExerciseLeansOnTheWeakestStepAsked) {
    std::vector<RuleTally> tallies(STANDING_KINDS);
    EXPECT_EQ(1009U, newexercise(2, 1009, tallies));
    tallies[static_cast<std::size_t>(StepRule::Push)] = {1, 0};
    EXPECT_EQ(leanedexercise(2, 1009, StepRule::Push), newexercise(2, 1009, tallies));
    EXPECT_NE(1009U, newexercise(2, 1009, tallies));
    tallies[FAULT_KIND] = {3, 0};
    EXPECT_EQ(leanedexercise(2, 1009, StepRule::Push), newexercise(2, 1009, tallies));
    EXPECT_EQ(1010U, nextseed(1009));
    EXPECT_EQ(0U, nextseed(UINT32_MAX));
}

// The seed picked is a choice with no fewer steps of the kind than any
// other, and the first of those with as many.
TEST(ExerciseTest, ANewExerciseLeansOnTheKindAsked) {
    // Counts the steps afresh from the expression itself, so that the pick is judged by what a
    // reader of the steps would see and not by the picker's own tally.
    const auto count = [](int level, std::uint32_t seed, StepRule rule) {
        const ConversionSteps steps = convertsteps(makeexercise(level, seed));
        std::size_t counted = 0;
        for (std::size_t index = 0; index < steps.steps.size(); ++index) {
            counted += steprule(steps, index) == rule ? 1U : 0U;
        }
        return counted;
    };
    std::size_t moved = 0;
    // One level for each way of forming the choices: neighbouring seeds, and seeds that keep their
    // fault.
    for (const int level : {2, 5}) {
        for (std::uint32_t first = 0; first < 40; ++first) {
            for (const StepRule rule : {StepRule::PopPush, StepRule::Close, StepRule::Push}) {
                const std::uint32_t picked = leanedexercise(level, first, rule);
                // Stays true until the loop meets the picked seed. Choices before it must have
                // strictly fewer steps of the kind, later ones may have as many: with counts 1, 3,
                // 3 the second choice is the right pick, and the third would fail.
                bool before = true;
                bool among = false;
                for (std::size_t choice = 0; choice < EXERCISE_CHOICES; ++choice) {
                    const std::uint32_t seed = exercisechoice(level, first, choice);
                    among = among || seed == picked;
                    // Has to be updated before the test below, so that the picked seed falls into
                    // the second branch; it would fail a strict comparison with itself.
                    before = before && seed != picked;
                    if (before) {
                        ASSERT_LT(count(level, seed, rule), count(level, picked, rule)) << first;
                    } else {
                        ASSERT_LE(count(level, seed, rule), count(level, picked, rule)) << first;
                    }
                }
                // Without this a seed from outside the choices could pass, given enough steps of
                // the kind.
                ASSERT_TRUE(among) << first;
                moved += picked != first ? 1U : 0U;
            }
        }
    }
    // The lean is seen: it does not always keep the first.
    EXPECT_GT(moved, 20U);
}

TEST(ExerciseTest, TheWeakestRuleComesFirst) {
    const auto order = [](const std::vector<RuleTally>& tallies) {
        std::string names;
        for (const std::size_t kind : weakestfirst(tallies)) {
            names += (kind == FAULT_KIND ? std::string("fault") : std::string(STEP_RULES[kind].name)) + " ";
        }
        return names;
    };
    // output 3 of 4, push 1 of 2, pop-push 0 of 1, close 2 of 4, end never,
    // error 2 of 2, the fault 1 of 3: of push and close, alike in share, the
    // more asked first.
    EXPECT_EQ("pop-push fault close push output error end ",
              order({{4, 3}, {2, 1}, {1, 0}, {4, 2}, {0, 0}, {2, 2}, {3, 1}}));
    // Nothing asked: the table's order.
    EXPECT_EQ("output push pop-push close end error fault ", order(std::vector<RuleTally>(STANDING_KINDS)));
    // Shares told apart exactly: 2 of 3 below 3 of 4.
    EXPECT_EQ("push output pop-push close end error fault ",
              order({{4, 3}, {3, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
}

}  // namespace

}  // namespace postfix
