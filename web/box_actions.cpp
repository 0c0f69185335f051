// The student's actions on the box's session, and its record, as the page
// hands them: each one the session's own, marshalled.

#include <new>

#include "box_binding.h"

namespace postfix {

namespace {

// Carries the student's actions from the page into the box's session and turns the replies into
// records that can cross to script. Each function that takes a box tests outOfMemory before it
// touches the session, and answers a flagged box with a neutral value or does nothing. Sizes and
// places inside the session are unsigned, so signed positions are raised to 0 on the way in, and a
// missing place becomes -1 on the way out. The last function works without a box, on a session of
// its own.
PageCounted countedof(const Counted& counted) {
    return {counted.counted, std::string(counted.kind), counted.right};
}

}  // namespace

// The clamp comes before the cast because a negative int would turn into a huge std::size_t: -1
// has to reach moveto as 0. The value returned is moveto's own, not the position asked for.
int movebox(PageBox& box, int position) {
    if (box.outOfMemory) {
        return 0;
    }
    return static_cast<int>(moveto(box.session, static_cast<std::size_t>(std::max(position, 0))));
}

PageCounted chooseof(PageBox& box, const std::string& rule) {
    return box.outOfMemory ? PageCounted() : countedof(choose(box.session, rule));
}

// The length is read once, then each element is converted in turn. Order and duplicates pass on as
// they are: [2, 0] arrives as 2, 0. An empty array still reaches markleaving, as a marking with
// nothing in it.
PageCounted leavingof(PageBox& box, const emscripten::val& places) {
    if (box.outOfMemory) {
        return {};
    }
    std::vector<std::size_t> marked;
    const auto count = places["length"].as<std::size_t>();
    for (std::size_t at = 0; at < count; ++at) {
        marked.push_back(places[at].as<std::size_t>());
    }
    return countedof(markleaving(box.session, marked));
}

PageGuess guessof(PageBox& box, const std::string& written) {
    // The same verdict covers a box already flagged and memory that runs out during this guess.
    // The fallback fills PageGuess by position, so it has to follow the order of the struct's
    // fields.
    return guarded(
        [&]() -> PageGuess {
            PageGuess judged;
            if (box.outOfMemory) {
                judged.verdict = GUESS_WITHOUT_MEMORY;
                return judged;
            }
            GuessReply reply = guessform(box.session, written);
            judged.correct = reply.right;
            judged.verdict = std::move(reply.words);
            judged.step = static_cast<int>(reply.step);
            // Place 0 is a real place, so the lack of one crosses as -1.
            judged.at = reply.at == NO_PLACE ? -1 : static_cast<int>(reply.at);
            const MisconceptionWords& wrong = misconceptionwords(reply.rule);
            judged.misconception = wrong.name;
            judged.misconceptionWords = wrong.words;
            return judged;
        },
        [] { return PageGuess{false, GUESS_WITHOUT_MEMORY, 0, -1, {}, {}}; });
}

PageFault faultat(PageBox& box, std::size_t at, const std::string& kind) {
    return guarded(
        [&]() -> PageFault {
            if (box.outOfMemory) {
                return {};
            }
            // The name from the page is turned into a fault before the session judges it. Moving
            // the words out of the reply leaves reply.counted intact for countedof.
            FaultReply reply = namefault(box.session, at, faultnamed(kind));
            return {reply.right, std::move(reply.words), countedof(reply.counted)};
        },
        [] { return PageFault(); });
}

void settryfirstof(PageBox& box, bool on) {
    if (!box.outOfMemory) {
        settryfirst(box.session, on);
    }
}

void setpractisingof(PageBox& box, bool on) {
    if (!box.outOfMemory) {
        setpractising(box.session, on);
    }
}

// A name that askednamed does not know selects AskedPart::Kind, so a misspelt one changes the
// setting without an error.
void setaskedof(PageBox& box, const std::string& asked) {
    if (!box.outOfMemory) {
        setasked(box.session, askednamed(asked));
    }
}

void setwholeof(PageBox& box, bool on) {
    if (!box.outOfMemory) {
        setwhole(box.session, on);
    }
}

void answerbeforeof(PageBox& box, int position) {
    if (!box.outOfMemory) {
        answerbefore(box.session, static_cast<std::size_t>(std::max(position, 0)));
    }
}

// An empty string stands both for a flagged box and for memory that runs out while the text is
// built.
std::string copystepsof(const PageBox& box) {
    try {
        return box.outOfMemory ? std::string() : copysteps(box.session);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

// The empty string of a flagged box, if kept and handed to keptresultline, reads there as an
// exercise with no record.
std::string recordof(const PageBox& box) {
    return box.outOfMemory ? std::string() : sessionrecord(box.session);
}

std::string lastguessof(const PageBox& box) {
    // The test for an empty list has to come before back(), which is undefined on an empty vector.
    return box.outOfMemory || box.session.guesses.empty() ? std::string() : box.session.guesses.back().written;
}

std::string resultlineof(const PageBox& box, std::size_t number, const std::string& expression) {
    return box.outOfMemory ? std::string() : resultline(number, expression, box.session);
}

std::string keptresultline(std::size_t number, const std::string& expression, const std::string& record) {
    try {
        TutorSession session;
        if (record.empty()) {
            // With no record the line comes from a fresh session: trying first is on, practising
            // and whole are off, and the kind is asked, the same toggles as PageStepView's
            // defaults.
            session = opensession(expression, true, false, AskedPart::Kind, false);
        } else {
            restoresession(session, expression, record);
        }
        return resultline(number, expression, session);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

}  // namespace postfix
