// The tutor's judgements and words, from the steps and the form's reading.

#include "tutor.h"

#include <algorithm>
#include <cctype>

#include "conversion.h"
#include "engine_core.h"

namespace postfix {

namespace {

// The rank walk of a text, as findrank reads it.
struct RankRecorder : core::Unobserved {
    // Not owned, and null until set: rank() writes through it unchecked, so it has to point at a
    // live vector before the recorder is handed to the walk, as rankwalkof does.
    std::vector<RankStep>* walk = nullptr;
    void rank(char character, long long rank) const {
        // A step reported for the zero byte is kept too, where StepRecorder::rank leaves it out,
        // so a walk may hold one entry more than the text has characters. treecounts allows for
        // this.
        walk->push_back({character, rank});
    }
};

// Where the character of `written` that stands `kept` bytes into it, its
// blanks left out, stands in it, counted in code points (a byte that is
// no UTF-8 continuation starts one); past its last character that is no
// blank where there are no more.
std::size_t writtenplace(std::string_view written, std::size_t kept) {
    // Two counts run side by side: `seen` in bytes that are not blank, to match `kept`, and
    // `points` in code points, which is what is returned. For "a b+" and kept 2, the a and b make
    // `seen` 2, the blank moves `points` alone, and the + is found at place 3.
    constexpr unsigned char CONTINUATION_BITS = 0xC0U;
    constexpr unsigned char CONTINUATION = 0x80U;
    std::size_t points = 0;
    std::size_t seen = 0;
    std::size_t past = 0;
    for (const char character : written) {
        // A continuation byte counts towards `kept`, which is a byte index, but it starts no new
        // place.
        if ((static_cast<unsigned char>(character) & CONTINUATION_BITS) == CONTINUATION) {
            ++seen;
            continue;
        }
        if (core::kindof(character) != core::TokenKind::Blank) {
            if (seen == kept) {
                return points;
            }
            ++seen;
            // Remembered only at characters that are no blank, so that trailing blanks do not push
            // the end place out: "a b  " with kept 2 gives 3, not 5.
            past = points + 1;
        }
        ++points;
    }
    return past;
}

// Whether step `index` is the end's, past the expression's last character.
bool atend(const ConversionSteps& steps, std::size_t index) {
    // A step's position is counted in the caller's expression, blanks cut from its front included,
    // so the end of the text is shifted by the same offset before the two are compared.
    return steps.steps[index].position >= steps.offset + steps.text.size();
}

// Where step `index` stands in the caller's expression, in words: "character
// 3", or "the end". Every byte before a step's symbol is a character of its
// own: the converter stops at the first byte beyond ASCII.
std::string stepplace(const ConversionSteps& steps, std::size_t index) {
    if (atend(steps, index)) {
        return "the end";
    }
    return "character " + std::to_string(steps.steps[index].position + 1);
}

}  // namespace

namespace {

// The length of the UTF-8 character that begins `text`, 0 where its bytes
// are no character: too short, overlong, a surrogate or past U+10FFFF.
std::size_t characterlength(std::string_view text) {
    struct Lead {
        unsigned char first, last;    // the lead bytes of this row
        std::size_t length;           // the character's bytes
        unsigned char second, upper;  // the range of the byte after the lead
    };
    constexpr Lead LEADS[] = {
        {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
        {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
        {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
    };
    constexpr unsigned char CONTINUATION_FIRST = 0x80;
    constexpr unsigned char CONTINUATION_LAST = 0xBF;
    // `text` must not be empty, as its first byte is read before its size is looked at;
    // symbolshown calls this only for a place inside the text.
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    for (const Lead& lead : LEADS) {
        if (byte(0) < lead.first || byte(0) > lead.last) {
            continue;
        }
        // The size is tested first, so neither byte(1) nor the loop below reads past the end of a
        // character that is cut short. The second byte has a range of its own in each row, as that
        // is where overlong forms, surrogates and too large values show; the later bytes need only
        // be continuations.
        if (text.size() < lead.length || byte(1) < lead.second || byte(1) > lead.upper) {
            return 0;
        }
        for (std::size_t at = 2; at < lead.length; ++at) {
            if (byte(at) < CONTINUATION_FIRST || byte(at) > CONTINUATION_LAST) {
                return 0;
            }
        }
        return lead.length;
    }
    // No row takes the lead byte: it is ASCII, a stray continuation byte, or a byte that begins no
    // UTF-8 character. Each row's range is apart from the others', so the first match above is the
    // only one.
    return 0;
}

}  // namespace

// The symbol of a step as a reader should see it. A step records a single byte, so for anything
// beyond ASCII the whole character is taken from the text again, and what cannot be shown becomes
// the replacement character.
std::string symbolshown(const ConversionSteps& steps, std::size_t index) {
    constexpr std::string_view REPLACEMENT = "\uFFFD";
    constexpr unsigned char DELETE = 0x7F;
    // The C1 controls, U+0080 to U+009F, are two bytes with this lead.
    constexpr unsigned char CONTROL_LEAD = 0xC2;
    constexpr unsigned char CONTROL_LAST = 0x9F;
    // Back from the caller's place to an index into `text`. The subtraction cannot wrap, because
    // the recorder forms each position as the offset plus an index.
    const std::size_t at = steps.steps[index].position - steps.offset;
    if (at >= steps.text.size()) {
        return stepsymbol(steps, index);
    }
    const std::string_view rest = std::string_view(steps.text).substr(at);
    const auto code = static_cast<unsigned char>(rest[0]);
    if (code < DELETE) {
        // Controls below the blank are replaced, all but the tab, which stepsymbol words.
        return code >= ' ' || rest[0] == '\t' ? stepsymbol(steps, index) : std::string(REPLACEMENT);
    }
    const std::size_t length = characterlength(rest);
    // The DELETE byte comes here as well and gets length 0, so it is replaced. rest[1] is read
    // only when the length is not 0, and with this lead the character then has two bytes.
    if (length == 0 || (code == CONTROL_LEAD && static_cast<unsigned char>(rest[1]) <= CONTROL_LAST)) {
        return std::string(REPLACEMENT);
    }
    return std::string(rest.substr(0, length));
}

// Words for a character that the converter does not know, or nothing when that is not the error.
// They begin in lower case and have no full stop, because resultsentence turns the first letter
// into a capital and ends the sentence itself.
std::string unreadable(const ConversionSteps& steps) {
    // The conversion ends at its error, so the last step is the one that failed. There must be at
    // least one step, or this index wraps round.
    const std::size_t last = steps.steps.size() - 1;
    if (steps.conversion.error != ConversionError::TokenNotRecognized || atend(steps, last)) {
        return {};
    }
    return "the " + symbolshown(steps, last) + " there is not one of the symbols this page converts";
}

// The reason for a step, with words of the page's own for an unknown character. The same error at
// the end of the text has no character to speak of, so it keeps the reason that the engine gives.
std::string reasonshown(const ConversionSteps& steps, std::size_t index) {
    if (steps.steps[index].kind == StepKind::Error && steps.conversion.error == ConversionError::TokenNotRecognized &&
        !atend(steps, index)) {
        return "it is not one of the symbols this page converts";
    }
    return stepreason(steps, index);
}

// What counts as a blank is the core's decision, here and in writtenplace alike. The two must
// agree, since judgeguess finds an index in this function's result and has writtenplace carry it
// back to the text as written.
std::string withoutblanks(std::string_view text) {
    std::string kept;
    for (const char character : text) {
        if (core::kindof(character) != core::TokenKind::Blank) {
            kept += character;
        }
    }
    return kept;
}

std::string ordinal(std::size_t number) {
    // 11, 12 and 13 are "th", as every teen is.
    constexpr std::size_t FIRST_TEEN = 11;
    constexpr std::size_t LAST_TEEN = 13;
    // The last two digits are looked at before the last one: 111 leaves 11 and becomes "111th",
    // while 21 leaves 21, then 1, and becomes "21st".
    const std::size_t tens = number % 100;
    const std::size_t units = number % 10;
    const char* suffix = tens >= FIRST_TEEN && tens <= LAST_TEEN ? "th"
                         : units == 1                            ? "st"
                         : units == 2                            ? "nd"
                         : units == 3                            ? "rd"
                                                                 : "th";
    return std::to_string(number) + suffix;
}

// Ends the text with exactly one added full stop at most, so texts that already carry theirs can
// be passed too. An empty text becomes a lone full stop.
std::string sentenceof(std::string_view text) {
    std::string said(text);
    if (said.empty() || said.back() != '.') {
        said += '.';
    }
    return said;
}

// Each letter once, in the order in which it first stands in the form, with capitals apart from
// small letters and digits left out: "ba+A*b-" gives "baA".
std::string formletters(std::string_view form) {
    std::string letters;
    for (const char character : form) {
        const bool letter = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
        if (letter && letters.find(character) == std::string::npos) {
            letters += character;
        }
    }
    return letters;
}

std::vector<RankStep> rankwalkof(std::string_view text) {
    // The walk reads up to a zero byte, which the copy keeps after the text.
    const std::string read(text);
    // The recorder writes straight into this local vector, and both it and the copied text outlive
    // the walk. A zero byte within `text` would end the walk there.
    std::vector<RankStep> walk;
    RankRecorder recorder;
    recorder.walk = &walk;
    core::rankwalk(read.c_str(), recorder);
    return walk;
}

TreeCounts treecounts(const std::vector<RankStep>& walk, std::size_t length) {
    // True where the walk broke off inside the text because the rank fell below 1. The size test
    // keeps out the entry of the closing zero byte: for an empty text that entry may have rank 0
    // without any character having failed.
    const bool stops = walk.size() <= length && !walk.empty() && walk.back().rank < 1;
    TreeCounts counts;
    // The character at which the rank fell builds no node, so it is not counted. For "a+" the
    // ranks are 1, 0, which leaves one node and, from the rank before the fall, one root. For
    // "ab+" they are 1, 2, 1: three nodes, one root.
    counts.nodes = stops ? walk.size() - 1 : std::min(length, walk.size());
    counts.roots = counts.nodes == 0 ? 0 : static_cast<std::size_t>(walk[counts.nodes - 1].rank);
    return counts;
}

// Blanks that are the only fault: without them the form is well formed. Or
// operands side by side in a form that fails the rank test.
Hint hintfor(const ConversionSteps& steps) {
    // Returned as it is, with empty words, when there is nothing to suggest; resultsentence tests
    // the words for that. One hint at most is given.
    Hint hint;
    const std::string& text = steps.text;
    if (steps.conversion.error == ConversionError::WhitespaceInside) {
        std::string without = withoutblanks(text);
        // The text is converted again without its blanks, and the hint is given only if that
        // repairs it completely. An expression with a further fault gets no hint, rather than a
        // suggestion that would fail in turn.
        if (convertexpression(without).wellFormed) {
            hint.kind = HintKind::Blanks;
            hint.words = "Blanks may not stand inside an expression; without them it reads " + without + ".";
            // Moved only now, after the words have been built from it.
            hint.apply = std::move(without);
        }
        return hint;
    }
    // From here on only a form that was written but fails the rank test is of interest; other
    // errors have words of their own.
    if (steps.conversion.error != ConversionError::None || steps.conversion.wellFormed) {
        return hint;
    }
    // Neighbours are sought in the expression, not in the form, where operands side by side are
    // normal. The first pair found is the one told, and a text shorter than two characters has
    // none.
    for (std::size_t index = 1; index < text.size(); ++index) {
        if (core::kindof(text[index - 1]) == core::TokenKind::Operand &&
            core::kindof(text[index]) == core::TokenKind::Operand) {
            const char left = text[index - 1];
            const char right = text[index];
            hint.kind = HintKind::Adjacent;
            hint.words = "Each operand is one letter or digit: ";
            hint.words += {left, right};
            hint.words += " is the two operands ";
            hint.words += left;
            hint.words += " and ";
            hint.words += right;
            hint.words += ", with no operator between them.";
            return hint;
        }
    }
    return hint;
}

// Characters are counted as the steps count them (stepplace).
std::string resultsentence(const ConversionSteps& steps, const Hint& hint) {
    const Conversion& conversion = steps.conversion;
    const bool failed = conversion.error != ConversionError::None;
    const std::string& form = conversion.postfix;
    // A form longer than SAID_FORM is cut, with its full length told after the cut. The suffix
    // then has to be added by hand, as this branch does not go through resulttext.
    std::string said =
        failed || form.size() <= SAID_FORM
            ? sentenceof((failed ? "Error: " : "Postfix form: ") + resulttext(conversion))
            : sentenceof("Postfix form: " + form.substr(0, SAID_FORM) + "\u2026 (" + std::to_string(form.size()) +
                         " characters)" + std::string(resultsuffix(!conversion.wellFormed)));
    if (!conversion.wellFormed) {
        // The error's position is counted from 0 in the caller's expression, as a step's is, so
        // the offset belongs to the end it is compared with, and 1 is added for the reader.
        said += conversion.errorPosition >= steps.offset + steps.text.size()
                    ? " The mark is at the end of the expression."
                    : " The mark is at character " + std::to_string(conversion.errorPosition + 1) + ".";
    }
    const std::string unread = unreadable(steps);
    if (!unread.empty()) {
        // The leading "t" is swapped for a capital, which makes a sentence of the words from
        // unreadable().
        said += " T" + unread.substr(1) + ".";
    }
    if (!hint.words.empty()) {
        said += " ";
        said += hint.words;
    }
    const std::vector<std::size_t> unclosed = unclosedplaces(steps);
    if (!unclosed.empty()) {
        said += unclosed.size() > 1 ? " Never closed: the ( at characters " : " Never closed: the ( at character ";
        const std::size_t listed = std::min(unclosed.size(), SAID_PLACES);
        // The word "and" goes before the last place only when every place is listed. Three places
        // read "1, 4 and 7"; with five of which three are listed, commas stand between those and
        // the line below adds " and 2 more".
        for (std::size_t index = 0; index < listed; ++index) {
            said += index == 0 ? "" : index + 1 < unclosed.size() ? ", " : " and ";
            said += std::to_string(unclosed[index] + 1);
        }
        if (listed < unclosed.size()) {
            said += " and " + std::to_string(unclosed.size() - listed) + " more";
        }
        said += ".";
    }
    return said;
}

namespace {

// Said wherever a fuller answer would give away something about the end that has not been shown
// yet. judgeguess uses the same words for an expression without a form and for a guess that runs
// on, so the reader cannot tell these cases apart.
constexpr char NOT_THE_FORM[] = "Not quite: that is not the postfix form.";

// "3 characters", "1 character".
std::string characters(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " character" : " characters");
}

}  // namespace

GuessVerdict judgeguess(const ConversionSteps& steps, std::string_view written, const Telling& telling) {
    // The verdict must not reveal more than `telling` allows: `telling.end` says whether the end
    // is known, and `telling.shown` counts the steps already shown. A step of 0 means that no step
    // is named, and `holds` stays empty unless the step that writes the character has been shown.
    GuessVerdict judged;
    const std::size_t count = steps.steps.size();
    judged.at = NO_PLACE;
    // The last step is named once the end has been shown; any other at once.
    const auto named = [&](std::size_t step) { return telling.end || step < count ? step : 0; };
    const auto stepwords = [](std::size_t step, const char* what) {
        return step == 0 ? std::string(".") : "; step " + std::to_string(step) + " writes " + what + ".";
    };
    if (steps.conversion.error != ConversionError::None) {
        if (telling.end) {
            judged.kind = GuessKind::NoForm;
            judged.step = count;
            judged.words = "The expression has no postfix form: " + std::string(errormessage(steps.conversion.error));
        } else {
            judged.words = NOT_THE_FORM;
        }
        return judged;
    }
    const std::string guess = withoutblanks(written);
    const std::string& form = steps.conversion.postfix;
    // The length of the common beginning; mismatch stops at the end of the shorter text, so
    // neither is read past its end. The branches below follow from whether this length reaches the
    // end of the guess, of the form, or of both.
    const std::size_t same = static_cast<std::size_t>(
        std::mismatch(guess.begin(), guess.end(), form.begin(), form.end()).first - guess.begin());
    // Steps are counted from 1 here, to be compared with `count` and `telling.shown`. It is called
    // only where `same` is short of the form's end, so that there is a character whose writer can
    // be sought.
    const auto writer = [&steps](std::size_t at) { return stepwriting(steps, at) + 1; };
    // A guess that equals the form can still be no right answer: the converter also writes forms
    // that fail the rank test, and `correct` then stays unset.
    if (same == guess.size() && same == form.size()) {
        judged.step = named(count);
        if (steps.conversion.wellFormed) {
            judged.kind = GuessKind::Right;
            judged.correct = true;
            judged.words = "Right: the postfix form is " + form + ".";
        } else {
            judged.kind = GuessKind::RankFails;
            judged.words = "Not right: " + form +
                           " is the form that the converter writes, but it fails the rank test: the expression "
                           "is not well formed.";
        }
        return judged;
    }
    // The form is ASCII, so the characters alike before `same` are bytes.
    if (same < guess.size() && same < form.size()) {
        judged.kind = GuessKind::Differs;
        judged.at = writtenplace(written, same);
        // For a+b*c the form is abc*+. The guess abc+* agrees in 3 characters, so its 4th is
        // marked; the * there is written by step 6, the last, which is named only once the end is
        // shown.
        judged.step = named(writer(same));
        judged.words = "Not quite: your form goes wrong at its " + ordinal(same + 1) + " character, marked" +
                       stepwords(judged.step, "that place");
        if (writer(same) <= telling.shown) {
            judged.holds = "The form has " + std::string(1, form[same]) + " there.";
        }
    } else if (same == guess.size()) {
        judged.kind = GuessKind::Short;
        // The whole guess agrees, so this is the place just after its last character that is no
        // blank, where the next one belongs.
        judged.at = writtenplace(written, same);
        judged.step = named(writer(same));
        judged.words = same == 0 ? "Not quite: no form is written yet" + stepwords(judged.step, "its first character")
                                 : "Not quite: your form stops short after its " + characters(same) +
                                       stepwords(judged.step, "the next");
        if (writer(same) <= telling.shown) {
            judged.holds = "The form has " + std::string(1, form[same]) + " next.";
        }
    } else if (telling.end) {
        judged.kind = GuessKind::RunsOn;
        judged.at = writtenplace(written, same);
        judged.step = count;
        judged.words = "Not quite: your form runs on, marked, past the form's " + characters(form.size()) +
                       "; the last step ends it.";
        if (count <= telling.shown) {
            judged.holds = "The form ends there.";
        }
    } else {
        // Where it runs on tells where the form ends.
        judged.words = NOT_THE_FORM;
    }
    return judged;
}

ChoiceVerdict judgechoice(const ConversionSteps& steps, std::size_t index, std::string_view chosen) {
    ChoiceVerdict verdict;
    const std::string_view kind = stepkindname(steps, index);
    const std::string because = sentenceof(reasonshown(steps, index));
    // `chosen` is compared as the kind's short name, such as "pop-push", not as the words on a
    // button.
    verdict.correct = chosen == kind;
    if (verdict.correct) {
        verdict.words = "Right: " + because;
        return verdict;
    }
    // The right choice in the words of its button, as the sentence goes on.
    std::string right(steprulewords(steprule(steps, index)).choice);
    // Only the first letter changes, because the phrase now stands inside a sentence. The cast to
    // unsigned char is needed, as tolower is undefined for negative values other than EOF.
    right[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(right[0])));
    verdict.words = "Not quite: " + right + ", because " + because;
    return verdict;
}

std::string stackbefore(const ConversionSteps& steps, std::size_t index) {
    // A step keeps the stack that it left, so the stack it met is the one left by the step before.
    // The first step meets an empty one.
    return index == 0 ? std::string() : stepstack(steps, index - 1);
}

// The places that a step empties, counted from 0 at the bottom and given in rising order, which
// judgepops relies on. With "+(*" on the stack, a ) pops the * and drops the (: 3 items, 2
// leaving, so places 1 and 2.
std::vector<std::size_t> leavingplaces(const ConversionSteps& steps, std::size_t index) {
    const std::size_t popped = steppopped(steps, index).size();
    const std::size_t below = stackbefore(steps, index).size();
    // The popped operators are the topmost items; a close drops the ( under them.
    const std::size_t leaving = popped + (steps.steps[index].kind == StepKind::Close ? 1 : 0);
    std::vector<std::size_t> places;
    for (std::size_t place = below - leaving; place < below; ++place) {
        places.push_back(place);
    }
    return places;
}

PopsVerdict judgepops(const ConversionSteps& steps, std::size_t index, const std::vector<std::size_t>& marked) {
    std::vector<std::size_t> chosen = marked;
    // Sorted and freed of duplicates, so that neither the order of marking nor a place marked
    // twice affects the comparison below.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    PopsVerdict verdict;
    verdict.correct = chosen == leavingplaces(steps, index);
    const std::string_view popped = steppopped(steps, index);
    std::string which;
    // The operators are named in the order in which they were popped, top first, not by their
    // places: "*+" becomes "* and +", and three become "^, * and +".
    for (std::size_t place = 0; place < popped.size(); ++place) {
        which += place == 0 ? "" : place + 1 == popped.size() ? " and " : ", ";
        which += popped[place];
    }
    std::string leaving = popped.empty()       ? "nothing leaves the stack"
                          : popped.size() == 1 ? which + " leaves the stack"
                                               : which + " leave the stack, in that order";
    if (steps.steps[index].kind == StepKind::Close) {
        // A close always removes its (, so the words "nothing leaves the stack" would be false
        // here even when no operator is popped. A ) without a partner does not come here, as its
        // step is of the Error kind.
        leaving = popped.empty() ? "the ( leaves the stack, dropped" : leaving + ", and the ( under it, dropped";
    }
    verdict.words =
        (verdict.correct ? "Right: " : "Not quite: ") + leaving + ", because " + sentenceof(reasonshown(steps, index));
    return verdict;
}

// A question that points to the rule without naming the choice. It is chosen from the character
// and the stack before the step, not from the step's kind, which is the answer itself.
std::string choicehint(const ConversionSteps& steps, std::size_t index) {
    const std::size_t at = steps.steps[index].position - steps.offset;
    if (at >= steps.text.size()) {
        return steps.text.empty() ? "Is there anything in the expression to convert?"
                                  : "The expression is over: what still waits on the stack?";
    }
    const char symbol = steps.text[at];
    const std::string shown = symbolshown(steps, index);
    // Every kind but the operator is settled by the character alone and returns here. For an
    // operator the choice depends on the top of the stack, so it goes on below.
    switch (core::kindof(symbol)) {
        case core::TokenKind::Operand:
            return "Is " + shown + " an operand or an operator?";
        case core::TokenKind::Blank:
            return "May a " + shown + " stand inside an expression?";
        case core::TokenKind::Unrecognised:
            return "Is " + shown +
                   " one of the symbols that the converter reads: an operand, an operator or a "
                   "parenthesis?";
        case core::TokenKind::Opening:
            return "A ( begins a group: what must it wait for?";
        case core::TokenKind::Closing:
            return "Is there a ( waiting on the stack for this ), and what stands above it?";
        case core::TokenKind::Operator:
            break;
    }
    const std::string stack = stackbefore(steps, index);
    const std::string hand(1, symbol);
    if (stack.empty()) {
        return "What waits on the stack for the " + hand + " at hand to be compared with?";
    }
    const char top = stack.back();
    // Asked before any priorities are compared, since a ( on the stack is a barrier and not an
    // operator that binds.
    if (top == '(') {
        return "The ( on top opens a group: does the " + hand + " at hand reach past it?";
    }
    const std::string compare = "Compare the " + hand + " at hand with the " + std::string(1, top) + " on top: ";
    // In a^b^c the second ^ meets a ^ of the same priority, so the question is about grouping. In
    // a+b*c the * meets a +, and the question is which binds tighter.
    if (core::priorityof(top) == core::priorityof(symbol)) {
        return compare + "they bind alike, so which way do they group?";
    }
    return compare + "which binds tighter?";
}

std::string markshint(const ConversionSteps& steps, std::size_t index) {
    switch (steps.steps[index].kind) {
        case StepKind::Close:
            return "What stands on the stack above the ( that this ) closes, and what becomes of that ( itself?";
        case StepKind::End:
            return "The expression is over: what still waits on the stack?";
        default:
            break;
    }
    return "From the top of the stack down, compare each waiting operator with the " + symbolshown(steps, index) +
           " at hand: which go before it, until a ( or one that binds less tightly stops them?";
}

// With `asking` set, the action and its reason are held back, so the sentence does not answer its
// own question. Without `counted`, the total is left out, which would tell how far the end is.
std::string stepsentence(const ConversionSteps& steps, std::size_t index, bool asking, bool counted) {
    std::string words = "Step " + std::to_string(index + 1) +
                        (counted ? " of " + std::to_string(steps.steps.size()) : std::string()) + ", " +
                        symbolshown(steps, index) + " at " + stepplace(steps, index) + ": ";
    if (asking) {
        return words + "your turn. What happens?";
    }
    return words + sentenceof(stepaction(steps, index)) + " Why: " + sentenceof(reasonshown(steps, index));
}

std::string startsentence(const ConversionSteps& steps) {
    const std::string words = "Nothing is done yet: the stack and the output are empty. Press Next to take ";
    // There has to be a first step. An empty expression has one too, standing at the end.
    return words + (atend(steps, 0)
                        ? "the end."
                        : "the first symbol, " + symbolshown(steps, 0) + " at " + stepplace(steps, 0) + ".");
}

std::string treecaption(const FormTree& tree, std::string_view form, bool partial, bool formed) {
    return treecaption(tree.roots.size(), tree.nodes.size(), form, partial, formed);
}

std::string treecaption(std::size_t rootCount, std::size_t nodes, std::string_view form, bool partial, bool formed) {
    const auto roots = static_cast<long long>(rootCount);
    const std::string trees = std::to_string(roots) + (roots == 1 ? " tree" : " trees");
    // The order of these tests matters: without a form the counts mean nothing, and a tree that
    // stopped early must be told before its size or its roots are judged.
    if (!formed && !partial) {
        return "There is no form, so there is no tree.";
    }
    // Every character of a form that can be read makes a node, so fewer nodes than characters mean
    // that the reading broke off. For "a+" there is one node for two characters.
    if (nodes < form.size()) {
        return "The trees stop at the operator that finds fewer than two trees before it: the rank falls to 0 or "
               "below there.";
    }
    if (nodes > DRAWN_NODES) {
        return "The tree is drawn for forms of up to " + std::to_string(DRAWN_NODES) +
               " characters; this form leaves " + trees + ".";
    }
    // Several trees are normal while the output is still growing, so no verdict on the form is
    // given here.
    if (partial) {
        return form.empty() ? "Nothing is output yet, so no tree stands."
                            : "The output so far stands for " + trees +
                                  ", one for each operand that waits for an operator: its rank is " +
                                  std::to_string(roots) + ".";
    }
    if (roots == 1) {
        return "One tree: the form is well formed, its rank ends at 1.";
    }
    if (roots == 0) {
        return "The form is empty: no tree, rank 0.";
    }
    return trees + " are left: the rank ends at " + std::to_string(roots) +
           ", the count of trees, where a well-formed form leaves one.";
}

namespace {

// The words for an evaluation of `form` that ended with `error` at `at`,
// `steps` its steps in `evaluation`.
ValueWords wordsfor(EvaluationError error, std::size_t at, const FormValue& evaluation, std::size_t steps,
                    std::string_view form, bool partial, bool formed) {
    ValueWords words;
    // The output so far is a form to read, whether or not the conversion
    // gives one in the end.
    const bool readable = formed || partial;
    // Set only where the evaluation stopped at a symbol within a form that can be read; an error
    // at the form's end has no symbol to show.
    if (error != EvaluationError::None && at < form.size() && readable) {
        words.stop = std::string(1, form[at]);
    }
    // An output that merely ends too soon may still be completed by later steps. An error at a
    // symbol before its end cannot be mended by what follows, so it goes on to the verdicts below
    // even for a partial form.
    if (partial && at == form.size()) {
        // Short of the form's end, what is left is no verdict yet.
        words.pending = true;
        // The empty form is handled first, which also keeps `steps - 1` from being taken for a
        // form without any steps.
        words.error = form.empty() ? "no value yet: nothing is output so far"
                                   : "no value yet: the output so far leaves " +
                                         std::to_string(valuestack(evaluation, steps - 1, NO_STEP).size()) + " values";
        return words;
    }
    // The symbol of the form where the evaluation stopped, by its place
    // and itself: "the 5th symbol of the form, /".
    const std::string symbol =
        at < form.size() ? "the " + ordinal(at + 1) + " symbol of the form, " + form[at] : std::string();
    switch (error) {
        case EvaluationError::None:
            break;
        case EvaluationError::NoForm:
            words.error =
                readable ? "no value: the form is empty" : "no value: there is no form, the expression has an error";
            break;
        case EvaluationError::NotWellFormed:
            // Two faults share this error and are told apart by the place. For "a+" it stops at
            // index 1, "the 2nd symbol of the form, +"; for "ab" it reaches index 2, the end, with
            // two values left.
            words.error = at < form.size() ? "no value: the form is not well formed; at " + symbol +
                                                 ", which finds fewer than two values"
                                           : std::string(
                                                 "no value: the form is not well formed; at its end more "
                                                 "than one value is left, not one");
            break;
        case EvaluationError::DivisionByZero:
            words.error = "no value: a division by zero at " + symbol;
            break;
    }
    return words;
}

}  // namespace

ValueWords valuewords(const FormValue& evaluation, std::string_view form, bool partial, bool formed) {
    return wordsfor(evaluation.error, evaluation.errorIndex, evaluation, evaluation.steps.size(), form, partial,
                    formed);
}

ValueWords valuewords(const FormPrefix& prefix, const FormValue& whole, std::string_view form, bool partial,
                      bool formed) {
    // The error and the number of steps come from the prefix, but the values left are read from
    // the steps of `whole`. The prefix must therefore belong to that same evaluation, and `form`
    // must be the part of the form that it covers.
    return wordsfor(prefix.error, prefix.errorIndex, whole, prefix.steps, form, partial, formed);
}

}  // namespace postfix
