#ifndef POSTFIX_TUTOR_SESSION_H
#define POSTFIX_TUTOR_SESSION_H

// A tutoring session: one student's work on one expression, and every
// decision about it. What the student has done (the step shown and the
// furthest shown, Try it first, Your turn and what it asks, each step's
// choices and marks in order, the forms written and the faults named), what
// each view may show in that state, what an answer is told and what it
// counts for, and the record of it all that a page keeps and brings back.
// The page asks and draws; it decides nothing. Every text here is the
// page's own.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_steps.h"
#include "exercises.h"
#include "misconceptions.h"
#include "step_rules.h"
#include "tutor.h"

namespace postfix {

// What Your turn asks at each step: its kind, or the whole step, where a
// step that sends operators out asks which leave the stack too.
enum class AskedPart : unsigned char { Kind, WholeStep };
inline constexpr std::string_view ASKED_NAMES[] = {"kind", "whole"};

// How an answer is told: right; after a wrong first try, a pointer to the
// comparison that decides the step; after a wrong second try, the answer
// and its reason.
enum class Tier : unsigned char { None, Right, Hint, Answer };
inline constexpr std::string_view TIER_NAMES[] = {"", "right", "hint", "answer"};

// The faults that a student may find in an expression.
enum class FaultKind : unsigned char { None, Unread, Blank, NoOpening, Unclosed, NotWellFormed };

struct FaultWords {
    std::string_view name;   // as the page names it: "no-opening"
    std::string_view words;  // as a student picks it: "a ) without its ("
};

inline constexpr FaultWords FAULT_KINDS[] = {
    {"", "no fault"},
    {"unread", "a symbol that it cannot read"},
    {"blank", "a blank inside"},
    {"no-opening", "a ) without its ("},
    {"unclosed", "a ( never closed"},
    {"not-well-formed", "not well formed: its form fails the rank test"},
};
static_assert(sizeof FAULT_KINDS / sizeof FAULT_KINDS[0] == static_cast<std::size_t>(FaultKind::NotWellFormed) + 1);

// The kind of fault named `name`, None where no kind is so named.
FaultKind faultnamed(std::string_view name);

// The kind that `rule` is named as a kind of step in a student's standing,
// and the kind of the fault found, which stands beside them.
inline constexpr std::string_view FAULT_STANDING = "fault";
inline constexpr std::string_view FAULT_TITLE = "Finding the fault";

// What the student did at one step asked.
struct StepAnswers {
    std::vector<StepRule> choices;                // the kinds chosen, in order
    std::vector<std::vector<std::size_t>> marks;  // the places marked, from the stack's bottom, each try
    bool answered = false;                        // shown now: answered right, or its answer given
    bool counted = false;                         // counted in the score: answered by the student
    bool right = false;                           // right at the first try, the kind and the marks
};

struct GuessTry {
    std::string written;
    bool right = false;
};

struct FaultTry {
    std::size_t at = 0;  // the character named, in code points from 0
    FaultKind kind = FaultKind::None;
    bool right = false;
};

struct TutorSession {
    ConversionSteps steps;
    Hint hint;
    bool tryFirst = true;     // the form hidden until the end has been shown
    bool practising = false;  // Your turn: each step asked before it shows
    AskedPart asked = AskedPart::Kind;
    bool whole = false;                // the whole step table asked for
    std::size_t position = 0;          // 0 the start; k the k-th step at hand
    std::size_t furthest = 0;          // the furthest position shown, not asked
    std::vector<StepAnswers> answers;  // the steps asked, from the first
    std::vector<GuessTry> guesses;
    std::vector<FaultTry> faults;
    std::string record;  // what was done, in order (sessionrecord)
};

// The session of `expression`, from its start, with the toggles given.
// Throws std::bad_alloc where memory runs out.
TutorSession opensession(std::string_view expression, bool tryFirst, bool practising, AskedPart asked, bool whole);

void settryfirst(TutorSession& session, bool on);
// Your turn on or off, from its start: the steps answered are forgotten.
void setpractising(TutorSession& session, bool on);
void setasked(TutorSession& session, AskedPart asked);
void setwhole(TutorSession& session, bool on);

// Moves to `position` (0 the start, k the k-th step), as far as the steps
// asked let it: while a step is asked there is no going past it, and with
// Your turn the first step is asked at the start. Gives where it stands.
std::size_t moveto(TutorSession& session, std::size_t position);

// Takes the steps before the `position`-th as answered, with Your turn, as
// a link that opens there does: shown, not counted.
void answerbefore(TutorSession& session, std::size_t position);

// What an answer counted for, for the student's standing: the kind of step
// (a rule's name, or FAULT_STANDING), and whether the first try was right.
struct Counted {
    bool counted = false;
    std::string_view kind;
    bool right = false;
};

// The student's choice of what happens at the step asked, a rule's name:
// right, it shows the step, or at the whole step asks what leaves the
// stack; wrong at the first try, the step is asked again with a pointer to
// its comparison; wrong at the second, its answer is given. Nothing is done
// where no step is asked, or the name is no rule's.
Counted choose(TutorSession& session, std::string_view rule);

// The places marked on the stack as what leaves it at the step whose kind
// was chosen right at the whole step, each from the stack's bottom: judged
// as choices are, a pointer after the first wrong try, the answer after
// the second.
Counted markleaving(TutorSession& session, const std::vector<std::size_t>& places);

// A student's written form, judged as far as the session lets it tell.
struct GuessReply {
    bool right = false;
    std::string words;
    std::size_t step = 0;       // the step to look at, from 1; 0 for none
    std::size_t at = NO_PLACE;  // the place to mark in what was written
    Misconception rule = Misconception::None;
};

GuessReply guessform(TutorSession& session, std::string_view written);

// A student's answer that the expression has a fault of `kind` at
// character `at` (code points from 0, the expression's length for its
// end): right where both are the engine's; it tells the kind and the place
// once right, and never more than that the answer is not right before.
struct FaultReply {
    bool right = false;
    std::string words;
    Counted counted;
};

FaultReply namefault(TutorSession& session, std::size_t at, FaultKind kind);

// The character (code point, from 0) of the caller's expression that
// stands at byte `place`; the expression's end for its end.
std::size_t characterat(const TutorSession& session, std::size_t place);

// Where character `at` (from 0) stands, as the tutor says it: "at
// character 4", or "at the end".
std::string placewords(const TutorSession& session, std::size_t at);

// The kind of fault of the session's expression, None for a form that is
// well formed; and the characters (code points) where it may be named.
FaultKind faultof(const TutorSession& session);
std::vector<std::size_t> faultplaces(const TutorSession& session);

// ---- What each view may show ----

// The step at hand and the table, as the session lets them show.
struct StepView {
    std::size_t position = 0;
    std::size_t count = 0;          // the steps, where they may be counted; else 0
    bool asking = false;            // the step at hand is asked, not shown
    bool marking = false;           // and what leaves the stack is asked
    std::size_t rows = 0;           // the table's rows shown, from the first
    std::size_t current = NO_STEP;  // the row of the step shown, if one is
    bool canBack = false;           // First and Previous
    bool canForward = false;        // Next and Last
    bool canPlay = false;
    bool canWhole = false;
    std::string sentence;          // the step's words, or those of the start
    std::string_view rule;         // the rule in force, at a step shown
    std::size_t figure = NO_STEP;  // the step whose stack and output the figure shows; NO_STEP for none
    std::size_t atHand = 0;        // the step whose symbol is at hand
    bool formWhole = true;         // the form's views show the whole form
    std::size_t formLength = 0;    // else the output so far that they show, its length
    bool resultShown = true;       // the result line shows the result (resultview)
    StepComparison comparison;     // what the step shown compared, once shown
};

StepView stepview(const TutorSession& session);

// The result line, as the session lets it show.
struct ResultView {
    bool shown = false;                 // the form or the error shows
    bool empty = false;                 // nothing is left of the expression once trimmed
    bool error = false;                 // shown, and no form
    std::string label;                  // "Postfix form:" or "Error:"
    std::string text;                   // the form with its suffix, or the message; empty unless shown
    std::string note;                   // what the line says under it
    std::size_t place = NO_PLACE;       // the byte index of the place at fault, where it shows
    std::vector<std::size_t> unclosed;  // the "(" never closed, where they show
    Hint hint;                          // where it shows
    std::string said;                   // what a reader hears of it
    std::string verdict;                // the rank walk's verdict, where the whole form shows
};

ResultView resultview(const TutorSession& session);

// Your turn at the step at hand.
struct PracticeView {
    bool on = false;
    std::size_t step = 0;                  // the step asked, from 1; 0 where none is
    std::vector<std::string_view> chosen;  // for each rule in order: "right", "wrong" or ""
    std::vector<bool> open;                // for each rule: it may be chosen now
    bool marking = false;
    std::size_t depth = 0;  // the stack's height before the step asked, while marking
    Tier tier = Tier::None;
    std::string words;                         // the feedback
    Misconception rule = Misconception::None;  // the wrong rule behind the answer given
    std::string guide;                         // once the step is answered, what to do next
    std::string score;                         // "3 of 4 right", or empty
};

PracticeView practiceview(const TutorSession& session);

// How Your turn went, once its last step is answered: the steps right at
// the first try, in all and by kind, the wrong rules seen, and what to try
// next. `level` is the level of the exercises the student takes.
struct SessionSummary {
    bool shown = false;              // Your turn, and the last step answered
    std::string right;               // "7 of 10 steps right at the first try."
    std::string kinds;               // "By kind: Output 4 of 4, Push 1 of 2."
    std::string rules;               // the wrong rules seen, or that none was
    std::string next;                // what to try next
    int level = 0;                   // the level of the exercise to try next
    std::vector<RuleTally> tallies;  // this expression's, by kind, for the exercise to lean on
};

SessionSummary sessionsummary(const TutorSession& session, int level);

// The step table as --steps prints it, as far as it may be copied: the rows
// shown so far while the form is tried first or Your turn asks, the whole
// with the rank walk once the end has been shown or where nothing is hidden.
std::string copysteps(const TutorSession& session);

// What the student did, as an exercise of a set reports it.
struct SessionResult {
    std::size_t asked = 0;      // the steps counted
    std::size_t right = 0;      // those right at the first try
    bool written = false;       // a form was written
    bool writtenRight = false;  // one of them was right
    bool faultTried = false;
    bool faultFound = false;
    std::vector<Misconception> rules;  // the wrong rules named, each once, as they came
};

SessionResult sessionresult(const TutorSession& session);

// One line of a set's results: "2. a*(b+c): 3 of 4 steps right at the first
// try; the written form right; wrong rules: none". The written form is
// "right", "not right yet" or "not written"; the fault, told where it was
// tried or the expression has one, "found" or "not found yet"; the wrong
// rules are their titles, between commas.
std::string resultline(std::size_t number, std::string_view expression, const TutorSession& session);

// ---- The record ----

// What was done, as text that restoresession reads back: the page keeps it.
std::string sessionrecord(const TutorSession& session);

// The session of `expression` as `record` leaves it: what was done, done
// again. A record that cannot be read is read as far as it can be, and
// false is given. Throws std::bad_alloc where memory runs out.
bool restoresession(TutorSession& session, std::string_view expression, std::string_view record);

}  // namespace postfix

#endif
