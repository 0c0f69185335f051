#ifndef POSTFIX_TUTOR_H
#define POSTFIX_TUTOR_H

// The tutor: what the page decides and says about a conversion, from the
// engine's steps and its reading of the form. The hints at an expression's
// trouble, the verdict on a student's own postfix form, the sentence that
// tells a step, the tree's caption and the value's verdict; the rules that
// the steps follow are in step_rules.h. Every text here is the page's own.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_steps.h"
#include "postfix_form.h"

namespace postfix {

// "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", "21st".
std::string ordinal(std::size_t number);

// `text` without the blanks and tabs in it, as the engine's token classes
// tell them: a student's form as it is judged.
std::string withoutblanks(std::string_view text);

// `text` ended by one full stop, as a sentence is; the engine's messages end
// with their own.
std::string sentenceof(std::string_view text);

// The letters of `form`, each once, in the order they first come: those
// whose values the evaluation asks for.
std::string formletters(std::string_view form);

// The rank walk of any text, as findrank reads it, up to where it stops.
std::vector<RankStep> rankwalkof(std::string_view text);

// A hint at an expression's trouble, where the engine sees one.
enum class HintKind : unsigned char {
    None,
    Blanks,    // blanks are its only fault: without them it converts well formed
    Adjacent,  // its form fails the rank test with two operands side by side
};

// The hint kinds' names, in the order of HintKind: "", "blanks", "adjacent".
inline constexpr std::string_view HINT_NAMES[] = {"", "blanks", "adjacent"};

struct Hint {
    HintKind kind = HintKind::None;
    std::string words;  // the hint in words; empty for None
    std::string apply;  // for Blanks, the expression without its blanks
};

Hint hintfor(const ConversionSteps& steps);

// What the result says when it shows, as a reader hears it: "Postfix
// form: abc*+.", or the error with its message, then where the mark stands
// ("The mark is at character 4.", or at the end), the hint, and each "("
// never closed ("Never closed: the ( at characters 1 and 4.").
// A long form is said by its first SAID_FORM characters and its length,
// and the ( never closed by their first SAID_PLACES places and their count:
// the words stay as short for a form of any length.
std::string resultsentence(const ConversionSteps& steps, const Hint& hint);
inline constexpr std::size_t SAID_FORM = 200;
inline constexpr std::size_t SAID_PLACES = 10;

// What a verdict may tell the student who is trying the form first: what
// the end shows (the count of steps, the form's length, the step that
// ends it, the fault), once the end has been shown; what a step writes,
// once that step has been shown.
struct Telling {
    bool end = true;                                   // the end has been shown, or nothing is tried first
    std::size_t shown = static_cast<std::size_t>(-1);  // the steps shown, from the first
};

// A student's postfix form, judged against the engine's, its blanks and tabs
// aside. The verdict names the place and the step to look at, never the
// character that the form holds there, and tells no more than `telling`
// lets it: before the end, a form that runs on past the form, or an
// expression without one, is only not the form, and the last step is not
// named. A guess that is the converter's form is right only where that
// form is well formed.
enum class GuessKind : unsigned char {
    Right,       // the form, well formed
    RankFails,   // the converter's form, which fails the rank test
    Differs,     // a character other than the form's
    Short,       // the form's start, short of its end
    RunsOn,      // the whole form, and more after it
    NoForm,      // the expression has an error, so no form
    NotTheForm,  // not the form, and no more may be told
};

struct GuessVerdict {
    GuessKind kind = GuessKind::NotTheForm;
    bool correct = false;  // Right
    std::size_t at = 0;    // the place to mark in the guess as written, blanks
                           // and all, counted in characters (code points)
                           // from 0: past its last character that is no blank
                           // where it stops short; NO_PLACE where nothing is marked
    std::size_t step = 0;  // the step to look at, counted from 1: the one that
                           // writes the form's character there, else the last;
                           // 0 where no step may be named
    std::string words;     // the verdict in words, with the step named
    std::string holds;     // what the form holds at that place, once its step
                           // has been shown: "The form has + there.", "The form
                           // has c next." where the guess stops short, "The form
                           // ends there." where it runs on; empty else
};
inline constexpr std::size_t NO_PLACE = static_cast<std::size_t>(-1);

GuessVerdict judgeguess(const ConversionSteps& steps, std::string_view written, const Telling& telling = {});

// The verdict where memory ran out before the conversion was had.
inline constexpr char GUESS_WITHOUT_MEMORY[] = "Memory ran out, so there is no form to hold the guess against.";

// A student's choice of what happens at step `index`, a rule's name as
// STEP_RULES names it, judged against the rule that the step follows.
struct ChoiceVerdict {
    bool correct = false;
    std::string words;  // "Right: ..." or "Not quite: operators are popped, then it is pushed, because ...":
                        // the right choice in its button's words, then the step's reason
};

ChoiceVerdict judgechoice(const ConversionSteps& steps, std::size_t index, std::string_view chosen);

// A second try's pointer for step `index`: the comparison that decides it,
// as a question, naming neither what happens nor a choice's words: "Compare
// the + at hand with the * on top: which binds tighter?", "Is b an operand
// or an operator?". A step that may end in an error is asked of as the
// steps that do not are, so that the question tells neither.
std::string choicehint(const ConversionSteps& steps, std::size_t index);

// The operator stack before step `index`, bottom to top: the one after the
// step before, or none at the first.
std::string stackbefore(const ConversionSteps& steps, std::size_t index);

// What leaves the stack at step `index`, as places from its bottom (0) on
// the stack before it: the operators that the step pops, and at a close the
// "(" that it drops too.
std::vector<std::size_t> leavingplaces(const ConversionSteps& steps, std::size_t index);

// A student's marks on the stack before step `index`, each the place of an
// item from the bottom (0), as what leaves the stack at the step; judged
// against leavingplaces.
struct PopsVerdict {
    bool correct = false;
    std::string words;  // "Right: * and + leave the stack, because ..." or "Not quite: ..."
};

PopsVerdict judgepops(const ConversionSteps& steps, std::size_t index, const std::vector<std::size_t>& marked);

// A second try's pointer for the marks of step `index`, as a question that
// names nothing that leaves.
std::string markshint(const ConversionSteps& steps, std::size_t index);

// The symbol of step `index` as the student wrote it: the character itself,
// one beyond ASCII whole ("\u00d7"), a replacement mark (U+FFFD) for a byte
// that is no character or one that cannot be seen; "blank", "tab" or "end"
// as stepsymbol says them.
std::string symbolshown(const ConversionSteps& steps, std::size_t index);

// Where the conversion stops at a character that it cannot read, what it
// is: "the \u00d7 there is not one of the symbols this page converts"; else
// the empty text.
std::string unreadable(const ConversionSteps& steps);

// Why step `index` does what it does, in the student's words: stepreason's,
// but for a character that the converter cannot read, "it is not one of the
// symbols this page converts".
std::string reasonshown(const ConversionSteps& steps, std::size_t index);

// The sentence that tells step `index`: "Step 2 of 6, * at character 2:
// push *. Why: nothing waits on the stack, so * waits there.", or, where the
// student is `asking`, "Step 2 of 6, * at character 2: your turn. What
// happens?". Characters are counted from 1; the end is "the end".
// Without `counted`, "Step 2, * at character 2: ...": the count of steps
// would tell whether an error ends the expression.
std::string stepsentence(const ConversionSteps& steps, std::size_t index, bool asking, bool counted = true);

// The sentence before the first step, where nothing is done yet: "Nothing
// is done yet: the stack and the output are empty. Press Next to take the
// first symbol, ( at character 1.", or, where the first step is the end's,
// "... Press Next to take the end.". Every conversion has a step, its end's
// at least.
std::string startsentence(const ConversionSteps& steps);

// The trees left and the characters placed by the tree of the first
// `length` characters of a form whose rank walk is `walk` (rankwalkof), as
// formtree counts them: the tree stops where the walk stops.
struct TreeCounts {
    std::size_t roots = 0;
    std::size_t nodes = 0;
};
TreeCounts treecounts(const std::vector<RankStep>& walk, std::size_t length);

// The most nodes of a tree that the page draws.
inline constexpr std::size_t DRAWN_NODES = 400;

// What the tree of `form` shows, in words. `partial` where the form is the
// output so far, short of the conversion's end; `formed` where the
// conversion gave a form.
std::string treecaption(const FormTree& tree, std::string_view form, bool partial, bool formed);
// The same from the tree's counts alone: the trees it leaves and the
// characters it places.
std::string treecaption(std::size_t rootCount, std::size_t nodes, std::string_view form, bool partial, bool formed);

// What the evaluation of `form` says beside its value: why there is none
// (empty where there is one), and the character where it stopped, if it
// stopped at one.
struct ValueWords {
    std::string error;
    std::string stop;
    bool pending = false;  // the output so far has no value yet: no error, only short of the end
};

// `evaluation` is of `form`; `partial` and `formed` as for treecaption.
ValueWords valuewords(const FormValue& evaluation, std::string_view form, bool partial, bool formed);
// The same of `form`, the first characters of the form that `whole` is the
// evaluation of, as formprefix reads them.
ValueWords valuewords(const FormPrefix& prefix, const FormValue& whole, std::string_view form, bool partial,
                      bool formed);

}  // namespace postfix

#endif
