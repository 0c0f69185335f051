// The tutoring session: the state of one student's work on one expression,
// the rules over it, and its record, a line for each thing done.

#include "tutor_session.h"

#include <algorithm>
#include <charconv>

#include "conversion.h"
#include "engine_core.h"
#include "step_table.h"

namespace postfix {

namespace {

std::size_t stepcount(const TutorSession& session) {
    return session.steps.steps.size();
}

// Judged by the text and not by the steps, as an empty expression has a step too: the one of its
// end.
bool emptyexpression(const TutorSession& session) {
    return session.steps.text.empty();
}

// The steps answered, from the first: those before the one asked.
std::size_t answeredsteps(const TutorSession& session) {
    // Only the unbroken run from the first step counts. The answers may be fewer than the steps,
    // and a step past their end is not answered yet.
    std::size_t answered = 0;
    while (answered < session.answers.size() && session.answers[answered].answered) {
        ++answered;
    }
    return answered;
}

// Your turn may be switched on for an empty expression, but nothing can be asked of it. The rules
// below go by this and not by the bare switch, so such a session acts as if it were off.
bool practisable(const TutorSession& session) {
    return session.practising && !emptyexpression(session) && stepcount(session) > 0;
}

// Whether the step at `position` is asked rather than shown.
bool askedat(const TutorSession& session, std::size_t position) {
    // A position is one more than the index of its step, and 0 is the state before the first. With
    // 2 steps answered, positions 1 and 2 are shown and position 3 is asked.
    return practisable(session) && position >= 1 && position > answeredsteps(session);
}

// The first position: with Your turn, the first step is asked at the start.
std::size_t startof(const TutorSession& session) {
    return practisable(session) ? 1 : 0;
}

// The furthest position that may be reached now.
std::size_t reachof(const TutorSession& session) {
    // Your turn lets the student go one step past the answered ones, the one being asked. Of 6
    // steps with 2 answered that is 3; with all 6 answered the minimum keeps it at 6 and not 7.
    return practisable(session) ? std::min(stepcount(session), answeredsteps(session) + 1) : stepcount(session);
}

// The end has been shown: the count of steps, the form and the fault may be told.
bool endshown(const TutorSession& session) {
    // The furthest step shown is only ever raised, even when the answers are cleared. Once the end
    // has been shown it stays so for the session.
    return stepcount(session) > 0 && session.furthest == stepcount(session);
}

// Guards every text that would give away the count of steps or the fault. It looks at the furthest
// step, so going back from the end does not take the permission away.
bool counting(const TutorSession& session) {
    return !session.tryFirst || endshown(session);
}

// The form hidden: trying first, until the end has been shown and while a
// step is asked.
bool hidden(const TutorSession& session) {
    // This goes by the present position, unlike endshown: a student who steps back from the end
    // has the form hidden again, though the count of steps stays told.
    const std::size_t count = stepcount(session);
    return session.tryFirst && count > 0 && !emptyexpression(session) &&
           (session.position < count || askedat(session, session.position));
}

// Whether a step of `rule` sends something off the stack, which the whole
// step asks the student to mark.
bool leaves(StepRule rule) {
    return rule == StepRule::PopPush || rule == StepRule::Close || rule == StepRule::End;
}

// The step must have its entry in the answers already, as it is indexed unchecked. The rule is
// looked for among all the choices, so a right one after a wrong one is enough.
bool kindright(const TutorSession& session, std::size_t index) {
    const StepAnswers& answer = session.answers[index];
    const StepRule rule = steprule(session.steps, index);
    return std::find(answer.choices.begin(), answer.choices.end(), rule) != answer.choices.end();
}

// Since choose refuses a rule chosen before, this counts different wrong rules and not repeated
// clicks.
std::size_t wrongchoices(const TutorSession& session, std::size_t index) {
    const StepRule rule = steprule(session.steps, index);
    const std::vector<StepRule>& choices = session.answers[index].choices;
    return static_cast<std::size_t>(
        std::count_if(choices.begin(), choices.end(), [rule](StepRule chosen) { return chosen != rule; }));
}

// The marks are wanted between the right choice of kind and the step's showing. The test against
// the answers' size must come before kindright, which indexes them; askedat has already ruled out
// position 0, so the index below cannot wrap.
bool markingnow(const TutorSession& session) {
    const std::size_t position = session.position;
    if (!askedat(session, position) || session.asked != AskedPart::WholeStep || position > session.answers.size()) {
        return false;
    }
    const std::size_t index = position - 1;
    return kindright(session, index) && leaves(steprule(session.steps, index));
}

// The step shown: its position reached, the furthest shown as far.
void shown(TutorSession& session) {
    // A step still being asked does not count as shown. Callers therefore set `answered` before
    // they call this, or the furthest step would stay behind.
    if (!askedat(session, session.position)) {
        session.furthest = std::max(session.furthest, session.position);
    }
}

// Each entry ends in a line feed, by which restoresession splits the record. An entry that may
// hold a line feed itself has to carry its length, as guessform's does.
void note(TutorSession& session, std::string_view entry) {
    session.record += entry;
    session.record += '\n';
}

std::string_view rulename(StepRule rule) {
    return steprulewords(rule).name;
}

// Relies on STEP_RULES standing in the order of StepRule, as the index found becomes the rule. On
// an unknown name `rule` is left as it was.
bool rulenamed(std::string_view name, StepRule& rule) {
    for (std::size_t number = 0; number < std::size(STEP_RULES); ++number) {
        if (STEP_RULES[number].name == name) {
            rule = static_cast<StepRule>(number);
            return true;
        }
    }
    return false;
}

// The step asked, made ready for its answers.
StepAnswers& askedanswers(TutorSession& session) {
    // Needs a position of at least 1. The resize may move the answers, so a reference to one taken
    // before this call must not be used after it.
    const std::size_t index = session.position - 1;
    if (session.answers.size() <= index) {
        session.answers.resize(index + 1);
    }
    return session.answers[index];
}

// The step's first try decided: counted once, right or not.
Counted count(TutorSession& session, std::size_t index, bool right) {
    StepAnswers& answer = session.answers[index];
    // Later tries at the same step get an empty Counted, so a caller that keeps a standing from
    // these replies adds each step at most once.
    if (answer.counted) {
        return {};
    }
    answer.counted = true;
    answer.right = right;
    return {true, rulename(steprule(session.steps, index)), right};
}

}  // namespace

std::size_t characterat(const TutorSession& session, std::size_t place) {
    constexpr unsigned char CONTINUATION_BITS = 0xC0U;
    constexpr unsigned char CONTINUATION = 0x80U;
    const ConversionSteps& steps = session.steps;
    // The bytes trimmed off the text's start are blanks, a character each.
    std::size_t characters = std::min(place, steps.offset);
    const std::size_t inside = std::min(place, steps.offset + steps.text.size()) - std::min(place, steps.offset);
    for (std::size_t at = 0; at < inside; ++at) {
        // In UTF-8 the bytes after a character's first have 10 as their top two bits. Skipping
        // those counts a character of several bytes once.
        characters += (static_cast<unsigned char>(steps.text[at]) & CONTINUATION_BITS) != CONTINUATION ? 1U : 0U;
    }
    return characters;
}

// `at` is in characters from 0, as characterat gives it, and is said from 1. A place at or past
// the last character has no character to name, so it is called the end.
std::string placewords(const TutorSession& session, std::size_t at) {
    const std::size_t end = characterat(session, session.steps.offset + session.steps.text.size());
    return at >= end ? "at the end" : "at character " + std::to_string(at + 1);
}

// An unknown name gives None, which namefault never finds right.
FaultKind faultnamed(std::string_view name) {
    for (std::size_t kind = 1; kind < std::size(FAULT_KINDS); ++kind) {
        if (FAULT_KINDS[kind].name == name) {
            return static_cast<FaultKind>(kind);
        }
    }
    return FaultKind::None;
}

// The settings go through their setters, so the record opens with their four lines, T, P, A and W,
// and a replay needs nothing besides. The steps have to be had first: the hint is drawn from them,
// and setpractising asks whether there is anything to practise.
TutorSession opensession(std::string_view expression, bool tryFirst, bool practising, AskedPart asked, bool whole) {
    TutorSession session;
    session.steps = convertsteps(expression);
    session.hint = hintfor(session.steps);
    settryfirst(session, tryFirst);
    setpractising(session, practising);
    setasked(session, asked);
    setwhole(session, whole);
    return session;
}

// Nothing else needs to change: what is hidden is worked out from this switch each time a view is
// made.
void settryfirst(TutorSession& session, bool on) {
    session.tryFirst = on;
    note(session, on ? "T1" : "T0");
}

// Switching either way, or on again, starts the practice afresh: the answers go, and with them the
// score. Guesses, named faults and the furthest step stay. The switch and the cleared answers must
// come first, as startof and shown read them: the position becomes 1 where a step can be asked,
// else 0.
void setpractising(TutorSession& session, bool on) {
    session.practising = on;
    session.answers.clear();
    session.position = startof(session);
    shown(session);
    note(session, on ? "P1" : "P0");
}

void setasked(TutorSession& session, AskedPart asked) {
    // Asked before the setting changes, because markingnow is false as soon as the whole step is
    // no longer asked for.
    const bool marking = markingnow(session);
    session.asked = asked;
    // A step whose kind was chosen right waits for its marks no more.
    if (marking && asked == AskedPart::Kind) {
        const std::size_t index = session.position - 1;
        // The step is answered but not counted here. If its kind was right at the first choice, it
        // stays out of the score, since only the marks would have decided it.
        session.answers[index].answered = true;
        shown(session);
    }
    note(session, std::string("A") + std::string(ASKED_NAMES[static_cast<int>(asked)]));
}

void setwhole(TutorSession& session, bool on) {
    session.whole = on;
    note(session, on ? "W1" : "W0");
}

// Any position may be passed and is held to what can be reached: of 6 steps with 2 answered in
// Your turn, asking for 6 lands on 3. The upper bound is never let below the lower, as std::clamp
// requires.
std::size_t moveto(TutorSession& session, std::size_t position) {
    const std::size_t before = session.furthest;
    session.position = std::clamp(position, startof(session), std::max(startof(session), reachof(session)));
    shown(session);
    // Only new ground is recorded. Going to 3, back to 1 and on to 4 leaves "M3" and "M4"; where
    // the student stands in the end is told by the record's last line.
    if (session.furthest > before) {
        note(session, "M" + std::to_string(session.furthest));
    }
    return session.position;
}

// Gives the steps before `position` as answered without any choice: for 4, those at index 0 to 2.
// They are not counted, so they unlock later steps but leave the score alone. The position is not
// moved, and 0 or 1 answers nothing.
void answerbefore(TutorSession& session, std::size_t position) {
    if (!practisable(session)) {
        return;
    }
    const std::size_t given = std::min(position > 0 ? position - 1 : 0, stepcount(session));
    if (session.answers.size() < given) {
        session.answers.resize(given);
    }
    for (std::size_t index = 0; index < given; ++index) {
        session.answers[index].answered = true;
    }
    note(session, "B" + std::to_string(position));
}

Counted choose(TutorSession& session, std::string_view rule) {
    StepRule chosen = StepRule::Output;
    // A choice is refused without a trace in the record when no step is asked, when the kind is
    // already right and its marks are awaited, or when the name is no rule's.
    if (!askedat(session, session.position) || markingnow(session) || !rulenamed(rule, chosen)) {
        return {};
    }
    const std::size_t index = session.position - 1;
    StepAnswers& answer = askedanswers(session);
    // A choice found wrong is not chosen again.
    if (std::find(answer.choices.begin(), answer.choices.end(), chosen) != answer.choices.end()) {
        return {};
    }
    answer.choices.push_back(chosen);
    note(session, "C" + std::string(rule));
    const StepRule right = steprule(session.steps, index);
    const bool first = answer.choices.size() == 1;
    if (chosen != right) {
        // Only the first choice decides the score. A wrong one counts the step as missed at once,
        // and a right choice after it answers the step without changing that.
        const Counted counted = first ? count(session, index, false) : Counted{};
        // Two different wrong choices end the asking; after one, the step stays asked and
        // judgedview gives a hint.
        if (wrongchoices(session, index) >= 2) {
            // The answer is given: the step shows.
            session.answers[index].answered = true;
            shown(session);
        }
        return counted;
    }
    if (session.asked == AskedPart::WholeStep && leaves(right)) {
        // What leaves the stack is asked before the step shows; the first
        // try is decided by the marks.
        return {};
    }
    // Set before shown is called, which passes over a step that is still asked.
    answer.answered = true;
    shown(session);
    return first ? count(session, index, true) : Counted{};
}

// Takes the places in any order and with repeats: 2, 0, 2 becomes 0, 2 and is recorded as "K0,2".
// No places at all is an answer too, recorded as a bare "K".
Counted markleaving(TutorSession& session, const std::vector<std::size_t>& places) {
    if (!markingnow(session)) {
        return {};
    }
    const std::size_t index = session.position - 1;
    StepAnswers& answer = session.answers[index];
    std::vector<std::size_t> marked = places;
    std::sort(marked.begin(), marked.end());
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    answer.marks.push_back(marked);
    std::string entry = "K";
    for (std::size_t at = 0; at < marked.size(); ++at) {
        entry += at == 0 ? "" : ",";
        entry += std::to_string(marked[at]);
    }
    note(session, entry);
    const bool right = judgepops(session.steps, index, marked).correct;
    // Marking starts only after the right kind was chosen, so a single choice means that it was
    // right at once. The step is right at the first try only if the first marks are right as well.
    const bool firstTry = answer.choices.size() == 1 && answer.marks.size() == 1;
    // The second marks close the step whether right or wrong, as a second wrong choice does in
    // choose.
    if (right || answer.marks.size() >= 2) {
        answer.answered = true;
        shown(session);
    }
    return firstTry ? count(session, index, right) : Counted{};
}

GuessReply guessform(TutorSession& session, std::string_view written) {
    // Told by its length, as it may hold any byte, a line feed among them.
    std::string entry = "G";
    entry += std::to_string(written.size());
    entry += ':';
    entry += written;
    note(session, entry);
    // The verdict may tell no more than the student has seen: the end once the count of steps may
    // be told, and what a step writes up to the furthest one shown.
    Telling telling;
    telling.end = counting(session);
    telling.shown = session.furthest;
    GuessVerdict verdict = judgeguess(session.steps, written, telling);
    session.guesses.push_back({std::string(written), verdict.correct});
    GuessReply reply;
    reply.right = verdict.correct;
    // What the form holds at the place is added only where judgeguess gave it, which it does once
    // that step has been shown.
    reply.words = verdict.holds.empty() ? std::move(verdict.words) : verdict.words + " " + verdict.holds;
    reply.step = verdict.step;
    reply.at = verdict.at;
    reply.rule = guessmisconception(session.steps, written);
    return reply;
}

// An error that stops the conversion comes first. Only a conversion without one is asked whether
// its form passes the rank test, so an expression has one kind of fault at most.
FaultKind faultof(const TutorSession& session) {
    const Conversion& conversion = session.steps.conversion;
    switch (conversion.error) {
        case ConversionError::TokenNotRecognized:
            return FaultKind::Unread;
        case ConversionError::WhitespaceInside:
            return FaultKind::Blank;
        case ConversionError::MissingOpening:
            return FaultKind::NoOpening;
        case ConversionError::MissingClosing:
            return FaultKind::Unclosed;
        case ConversionError::None:
            break;
    }
    return conversion.wellFormed ? FaultKind::None : FaultKind::NotWellFormed;
}

// The places are in characters from 0, so that they compare with the place a student names. For
// "(a+(b" both 0 and 3 are given, and either is accepted; the other faults have one place, and a
// well formed expression has none.
std::vector<std::size_t> faultplaces(const TutorSession& session) {
    std::vector<std::size_t> places;
    switch (faultof(session)) {
        case FaultKind::None:
            break;
        case FaultKind::Unclosed:
            // Any ( never closed is the fault's place.
            for (const std::size_t place : unclosedplaces(session.steps)) {
                places.push_back(characterat(session, place));
            }
            break;
        default:
            places.push_back(characterat(session, session.steps.conversion.errorPosition));
            break;
    }
    return places;
}

FaultReply namefault(TutorSession& session, std::size_t at, FaultKind kind) {
    note(session, "F" + std::to_string(at) + "," + std::string(FAULT_KINDS[static_cast<int>(kind)].name));
    const FaultKind actual = faultof(session);
    const std::vector<std::size_t> places = faultplaces(session);
    // Kind and place must both match. The test for None keeps a student who names no fault in a
    // faultless expression from being told that one was found.
    const bool right =
        actual != FaultKind::None && kind == actual && std::find(places.begin(), places.end(), at) != places.end();
    FaultReply reply;
    reply.right = right;
    if (right) {
        reply.words = "Right: the fault is " + std::string(FAULT_KINDS[static_cast<int>(kind)].words) + ", " +
                      placewords(session, at) + ".";
    } else if (!counting(session)) {
        // Before the end has been shown, nothing tells what the fault is.
        reply.words = "Not quite: that is not the fault with its place. Look again, or step to the end.";
    } else if (actual == FaultKind::None) {
        reply.words = "Not quite: the expression has no fault: its form is well formed.";
    } else {
        // Taking the first place needs the list filled: an error's own position fills it, and for
        // an unclosed ( it rests on unclosedplaces finding one.
        reply.words = "Not quite: the fault is " + std::string(FAULT_KINDS[static_cast<int>(actual)].words) + ", " +
                      placewords(session, places.front()) + ".";
    }
    // Only the first fault named counts towards the standing, so this must be asked before the try
    // is added below.
    if (session.faults.empty()) {
        reply.counted = {true, FAULT_STANDING, right};
    }
    session.faults.push_back({at, kind, right});
    return reply;
}

StepView stepview(const TutorSession& session) {
    const ConversionSteps& steps = session.steps;
    const std::size_t count = stepcount(session);
    const std::size_t position = session.position;
    StepView view;
    view.position = position;
    view.asking = askedat(session, position);
    view.marking = markingnow(session);
    const bool counted = counting(session);
    // A count of 0 stands for a count that may not be told yet.
    view.count = counted ? count : 0;
    // The whole table shows nothing ahead of what may be told: the count,
    // and with Your turn, the steps not answered yet.
    const bool wholeAllowed = counted && (!practisable(session) || answeredsteps(session) == count);
    const bool whole = session.whole && wholeAllowed;
    // Before the first step there is no current row. While a step is asked, the rows stop short of
    // it; once shown, it is the current row: at position 3 of 6, 2 rows while asked and 3 after.
    if (position == 0) {
        view.rows = whole ? count : 0;
    } else if (view.asking) {
        view.rows = position - 1;
    } else {
        view.rows = whole || position == count ? count : position;
        view.current = position - 1;
    }
    view.canBack = count > 0 && position > startof(session);
    // A step being asked blocks the way forward until it is answered, and the last step has
    // nothing after it.
    view.canForward = count > 0 && position < count && !view.asking;
    view.canPlay = count > 0 && !view.asking;
    view.canWhole = count > 0 && !view.asking && wholeAllowed;
    if (count > 0) {
        view.sentence = position == 0 ? startsentence(steps) : stepsentence(steps, position - 1, view.asking, counted);
    }
    // The rule and the comparison would give the answer away, so they are filled in only for a
    // step that is shown.
    if (position > 0 && !view.asking) {
        view.rule = stepkindname(steps, position - 1);
        view.figure = position - 1;
        view.comparison = stepcomparison(steps, position - 1);
    } else if (position >= 2) {
        // Asked, the stack and the output stand as the step before left them.
        view.figure = position - 2;
    }
    view.atHand = position > 0 ? position - 1 : 0;
    view.resultShown = !hidden(session);
    // With Try it first released, the result counts as shown even while a step is asked, but the
    // form is then still cut to what the steps done have written.
    view.formWhole = view.resultShown && !view.asking;
    if (!view.formWhole) {
        // The step asked has written nothing yet: at position 3 it counts 2 steps done, and the
        // length is that of the output after index 1. With none done the length is 0, and no step
        // is looked up.
        const std::size_t done = view.asking ? position - 1 : position;
        view.formLength = done == 0 ? 0 : stepoutput(steps, done - 1).size();
    }
    return view;
}

ResultView resultview(const TutorSession& session) {
    const ConversionSteps& steps = session.steps;
    const Conversion& conversion = steps.conversion;
    ResultView view;
    view.empty = emptyexpression(session);
    view.shown = !hidden(session);
    // Goes by what is shown, so that the label does not betray an error while the result is
    // hidden.
    view.error = view.shown && !view.empty && conversion.error != ConversionError::None;
    view.label = view.error ? "Error:" : "Postfix form:";
    // The two early returns leave text, place and hint at their defaults. The empty box comes
    // first, as it has neither a form nor a fault to speak of.
    if (view.empty) {
        view.note = "Type an infix expression above, or pick an example.";
        view.said = "The box is empty.";
        return view;
    }
    if (!view.shown) {
        view.note = "Try it first: step to the end to see the form, or release Try it first.";
        view.said = "Try it first: the form shows at the last step. " + stepview(session).sentence;
        return view;
    }
    view.text = resulttext(conversion);
    if (view.error) {
        const std::string unread = unreadable(steps);
        view.note =
            "The converter stops at the first error, marked below" + (unread.empty() ? "" : ": " + unread) + ".";
        // These places, and the one set below, stay as the engine gives them, in bytes;
        // faultplaces is what turns them into characters.
        view.unclosed = unclosedplaces(steps);
    } else if (!conversion.wellFormed) {
        view.note =
            "The form converted, but it fails the rank test: the mark shows where the expression first goes "
            "wrong.";
    }
    if (view.error || !conversion.wellFormed) {
        view.place = conversion.errorPosition;
    }
    view.hint = session.hint;
    view.said = resultsentence(steps, session.hint);
    // The verdict on the rank speaks of the finished form, so it waits until no step is asked.
    if (stepview(session).formWhole) {
        view.verdict = rankverdict(steps);
    }
    return view;
}

namespace {

// Your turn at the step at hand, as it is judged.
PracticeView judgedview(const TutorSession& session) {
    const ConversionSteps& steps = session.steps;
    PracticeView view;
    view.on = session.practising;
    const std::size_t position = session.position;
    const bool asking = askedat(session, position);
    view.marking = markingnow(session);
    view.step = asking ? position : 0;
    // Both lists have one entry for each rule in the order of STEP_RULES, so a rule's number is
    // its index. All the choices are open while a kind is asked; those tried are closed further
    // down.
    view.chosen.assign(std::size(STEP_RULES), std::string_view());
    view.open.assign(std::size(STEP_RULES), asking && !view.marking);
    std::size_t asked = 0;
    std::size_t right = 0;
    // The score covers every counted step of the session and not just the one at hand. Steps given
    // by answerbefore, or waiting for their marks, are not in it.
    for (const StepAnswers& answer : session.answers) {
        asked += answer.counted ? 1 : 0;
        right += answer.counted && answer.right ? 1 : 0;
    }
    if (asked > 0) {
        view.score = std::to_string(right) + " of " + std::to_string(asked) + " right";
    }
    // The answers reach only as far as steps have been tried or given, so a step just asked may
    // have no entry to look at.
    if (!session.practising || position == 0 || position > session.answers.size()) {
        return view;
    }
    const std::size_t index = position - 1;
    const StepAnswers& answer = session.answers[index];
    const StepRule rule = steprule(steps, index);
    for (const StepRule chosen : answer.choices) {
        const auto number = static_cast<std::size_t>(chosen);
        view.chosen[number] = chosen == rule ? "right" : "wrong";
        view.open[number] = false;
    }
    if (view.marking) {
        // The count of items on the stack before the step, which are the places that can be
        // marked, from 0 at the bottom.
        view.depth = stackbefore(steps, index).size();
    }
    if (answer.choices.empty()) {
        return view;
    }
    if (!kindright(session, index)) {
        if (wrongchoices(session, index) >= 2) {
            view.tier = Tier::Answer;
            view.words = judgechoice(steps, index, rulename(answer.choices.back())).words;
            // The wrong rule behind the latest wrong choice that one makes.
            for (std::size_t tried = answer.choices.size(); tried-- > 0 && view.rule == Misconception::None;) {
                view.rule = choicemisconception(steps, index, rulename(answer.choices[tried]));
            }
        } else {
            view.tier = Tier::Hint;
            view.words = choicehint(steps, index);
        }
        return view;
    }
    // Reached only with the kind chosen right. Marks already made are judged even when the step is
    // no longer asked, so going back to it shows how they went.
    if (!answer.marks.empty() || view.marking) {
        if (answer.marks.empty()) {
            view.tier = Tier::Right;
            view.words = "Right: " + std::string(steprulewords(rule).title) + ". What leaves the stack?";
            return view;
        }
        const PopsVerdict verdict = judgepops(steps, index, answer.marks.back());
        if (verdict.correct || answer.marks.size() >= 2) {
            view.tier = verdict.correct ? Tier::Right : Tier::Answer;
            view.words = verdict.words;
        } else {
            view.tier = Tier::Hint;
            view.words = markshint(steps, index);
        }
        return view;
    }
    // No marks were wanted here: the step takes nothing off the stack, or only its kind was asked.
    // The words are those for the right rule, even if a wrong choice came before it.
    view.tier = Tier::Right;
    view.words = judgechoice(steps, index, rulename(rule)).words;
    return view;
}

}  // namespace

PracticeView practiceview(const TutorSession& session) {
    PracticeView view = judgedview(session);
    const std::size_t position = session.position;
    // The guide goes by `answered`, so it also appears for steps given by answerbefore, which have
    // no verdict. At step 3 of 6 it names step 4.
    if (view.on && position >= 1 && position <= session.answers.size() && session.answers[position - 1].answered) {
        view.guide = position < stepcount(session) ? "Press Next for step " + std::to_string(position + 1) + "."
                                                   : "That was the last step: how it went is below.";
    }
    return view;
}

SessionSummary sessionsummary(const TutorSession& session, int level) {
    SessionSummary summary;
    const std::size_t count = stepcount(session);
    level = std::clamp(level, 1, EXERCISE_LEVELS);
    // Nothing is summed up until every step is answered, as the words speak of the whole exercise.
    summary.shown = practisable(session) && answeredsteps(session) == count;
    if (!summary.shown) {
        return summary;
    }
    summary.tallies.assign(STANDING_KINDS, RuleTally());
    std::size_t asked = 0;
    std::size_t right = 0;
    for (std::size_t index = 0; index < session.answers.size(); ++index) {
        const StepAnswers& answer = session.answers[index];
        if (!answer.counted) {
            // Steps answered without a counted try say nothing of the student's skill and would
            // spoil the tallies.
            continue;
        }
        RuleTally& tally = summary.tallies[static_cast<std::size_t>(steprule(session.steps, index))];
        ++tally.asked;
        ++asked;
        tally.right += answer.right ? 1 : 0;
        right += answer.right ? 1 : 0;
    }
    summary.right = std::to_string(right) + " of " + std::to_string(asked) + " steps right at the first try.";
    for (std::size_t kind = 0; kind < std::size(STEP_RULES); ++kind) {
        const RuleTally& tally = summary.tallies[kind];
        if (tally.asked > 0) {
            summary.kinds += (summary.kinds.empty() ? "By kind: " : "; ") + std::string(STEP_RULES[kind].title) + " " +
                             std::to_string(tally.right) + " of " + std::to_string(tally.asked);
        }
    }
    if (!summary.kinds.empty()) {
        summary.kinds += '.';
    }
    std::string rules;
    for (const Misconception rule : sessionresult(session).rules) {
        rules += (rules.empty() ? "" : "; ") + std::string(misconceptionwords(rule).title);
    }
    summary.rules = rules.empty() ? "No wrong rule showed in your answers." : "Wrong rules seen: " + rules + ".";
    const std::vector<std::size_t> weakest = weakestfirst(summary.tallies);
    const RuleTally& weakestTally = summary.tallies[weakest.front()];
    // Comes before the weakest kind is judged: with nothing counted, no kind has a miss, and the
    // last branch would praise answers never made.
    if (asked == 0) {
        summary.level = level;
        summary.next = "Try next: a new exercise at level " + std::to_string(level) + ", answering each step.";
    } else if (weakestTally.right < weakestTally.asked) {
        // The weakest kind stands first, so if it has no miss, none has. One miss keeps the level;
        // none raises it by one, up to the highest, where another exercise of the same level is
        // offered.
        summary.level = level;
        summary.next =
            "Try next: a new exercise at level " + std::to_string(level) +
            ", leaning on the kind of step you found hardest: " + std::string(STEP_RULES[weakest.front()].title) + ".";
    } else {
        summary.level = std::min(level + 1, EXERCISE_LEVELS);
        summary.next = level < EXERCISE_LEVELS
                           ? "Every kind was right: try level " + std::to_string(summary.level) + "."
                           : "Every kind was right: try another exercise at level " + std::to_string(level) + ".";
    }
    return summary;
}

std::string copysteps(const TutorSession& session) {
    // The whole table is given once the end has been shown, or where nothing is held back by Try
    // it first or Your turn. Otherwise it stops at the furthest step shown.
    const bool whole = endshown(session) || (!session.tryFirst && !practisable(session));
    std::string table;
    tabulatesteps(session.steps, table, whole ? NO_STEP : session.furthest);
    // The table's first character is left off. The test for an empty table is needed, as substr(1)
    // on an empty string throws.
    return table.empty() ? table : table.substr(1);
}

// Gathers the score, the wrong rules behind the answers, and how the written form and the fault
// went. It works it all out from the stored tries and changes nothing.
SessionResult sessionresult(const TutorSession& session) {
    SessionResult result;
    // Keeps each wrong rule once, in the order first met: those from the steps come before those
    // from the written forms.
    const auto named = [&result](Misconception rule) {
        if (rule != Misconception::None &&
            std::find(result.rules.begin(), result.rules.end(), rule) == result.rules.end()) {
            result.rules.push_back(rule);
        }
    };
    for (std::size_t index = 0; index < session.answers.size(); ++index) {
        const StepAnswers& answer = session.answers[index];
        result.asked += answer.counted ? 1 : 0;
        result.right += answer.counted && answer.right ? 1 : 0;
        // Only a step that ended without the right kind is searched for wrong rules. One wrong
        // choice put right by the next is not held against the student.
        if (answer.answered && !kindright(session, index) && !answer.choices.empty()) {
            for (const StepRule chosen : answer.choices) {
                named(choicemisconception(session.steps, index, rulename(chosen)));
            }
        }
    }
    for (const GuessTry& guess : session.guesses) {
        result.written = true;
        // One right form is enough: wrong guesses before or after it do not undo it, though the
        // wrong rules they show are still listed.
        result.writtenRight = result.writtenRight || guess.right;
        named(guessmisconception(session.steps, guess.written));
    }
    result.faultTried = !session.faults.empty();
    result.faultFound =
        std::any_of(session.faults.begin(), session.faults.end(), [](const FaultTry& tried) { return tried.right; });
    return result;
}

std::string resultline(std::size_t number, std::string_view expression, const TutorSession& session) {
    const SessionResult result = sessionresult(session);
    std::string line = std::to_string(number) + ". " + std::string(expression) + ": " + std::to_string(result.right) +
                       " of " + std::to_string(result.asked) + " steps right at the first try; the written form " +
                       (!result.written       ? "not written"
                        : result.writtenRight ? "right"
                                              : "not right yet");
    // Left out where the expression has no fault and none was named, as there was nothing to find.
    if (result.faultTried || faultof(session) != FaultKind::None) {
        line += result.faultFound ? "; the fault found" : "; the fault not found yet";
    }
    line += "; wrong rules: ";
    for (std::size_t at = 0; at < result.rules.size(); ++at) {
        line += (at == 0 ? "" : ", ") + std::string(misconceptionwords(result.rules[at]).title);
    }
    line += result.rules.empty() ? "none" : "";
    return line;
}

// The last line, as "@3", tells where the student stands. It is added to a copy and not to the
// session's record, so that it is there once and at the end, where restoresession requires it.
std::string sessionrecord(const TutorSession& session) {
    return session.record + "@" + std::to_string(session.position) + "\n";
}

namespace {

// The whole text must be a decimal number: "12x", "-1", an empty text and a number too large for
// the type are refused.
bool readnumber(std::string_view text, std::size_t& number) {
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), number);
    return failed == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Does again what one entry of a record did; false where it is no entry.
bool replay(TutorSession& session, char kind, std::string_view rest) {
    std::size_t number = 0;
    switch (kind) {
        case 'T':
        case 'P':
        case 'W':
            if (rest != "0" && rest != "1") {
                return false;
            }
            if (kind == 'T') {
                settryfirst(session, rest == "1");
            } else if (kind == 'P') {
                setpractising(session, rest == "1");
            } else {
                setwhole(session, rest == "1");
            }
            return true;
        case 'A':
            for (std::size_t asked = 0; asked < std::size(ASKED_NAMES); ++asked) {
                if (ASKED_NAMES[asked] == rest) {
                    setasked(session, static_cast<AskedPart>(asked));
                    return true;
                }
            }
            return false;
        case 'M':
            // Succeeds for any readable number, even one out of reach, as moveto holds it to the
            // steps there are.
            return readnumber(rest, number) && (moveto(session, number), true);
        case 'B':
            return readnumber(rest, number) && (answerbefore(session, number), true);
        case 'C':
            // A choice is made at the step asked, as far as the steps go.
            if (practisable(session)) {
                moveto(session, reachof(session));
            }
            choose(session, rest);
            return true;
        case 'K': {
            std::vector<std::size_t> places;
            for (std::size_t from = 0; from < rest.size();) {
                // Without another comma the number runs to the end of the entry. For "0,2" the
                // loop reads 0, then goes on from the character after the comma and reads 2.
                const std::size_t comma = std::min(rest.find(',', from), rest.size());
                if (!readnumber(rest.substr(from, comma - from), number)) {
                    return false;
                }
                places.push_back(number);
                from = comma + 1;
            }
            // Marked at the step whose kind was chosen, where the steps stand.
            markleaving(session, places);
            return true;
        }
        case 'F': {
            const std::size_t comma = rest.find(',');
            if (comma == std::string_view::npos || !readnumber(rest.substr(0, comma), number)) {
                return false;
            }
            namefault(session, number, faultnamed(rest.substr(comma + 1)));
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

bool restoresession(TutorSession& session, std::string_view expression, std::string_view record) {
    session = opensession(expression, true, false, AskedPart::Kind, false);
    session.record.clear();
    std::size_t position = session.position;
    for (std::size_t at = 0; at < record.size();) {
        const char kind = record[at];
        if (kind == 'G') {
            // A written form is told by its length, as it may hold any byte.
            const std::size_t colon = record.find(':', at);
            std::size_t length = 0;
            // In "G3:ab+" and a line feed, the colon is at 2, the form is the 3 bytes from 3, and
            // the line feed is at 6, so the next entry starts at 7. The length is held against the
            // record's end before the byte there is read.
            if (colon == std::string_view::npos || !readnumber(record.substr(at + 1, colon - at - 1), length) ||
                colon + 1 + length >= record.size() || record[colon + 1 + length] != '\n') {
                return false;
            }
            guessform(session, record.substr(colon + 1, length));
            at = colon + 2 + length;
            continue;
        }
        const std::size_t end = record.find('\n', at);
        if (end == std::string_view::npos) {
            return false;
        }
        const std::string_view rest = record.substr(at + 1, end - at - 1);
        at = end + 1;
        if (kind == '@') {
            // Nothing may follow the position line, so a record with more after it is refused.
            if (!readnumber(rest, position) || at != record.size()) {
                return false;
            }
            moveto(session, position);
            return true;
        }
        if (!replay(session, kind, rest)) {
            return false;
        }
    }
    // A record that ends without its position line was cut short, and an empty one is refused too.
    // On false the session has already been replaced and holds whatever was replayed up to there,
    // so the caller should not go on with it.
    return false;
}

}  // namespace postfix
