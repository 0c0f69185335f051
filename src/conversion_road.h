#ifndef POSTFIX_CONVERSION_ROAD_H
#define POSTFIX_CONVERSION_ROAD_H

// The road from a caller's expression to the engine's core, for
// convertexpression and convertsteps alike: the expression trimmed as the
// line reader trims a line, converted in a slot of the size it needs, and
// its form walked for its rank. Not installed.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "conversion_result.h"
#include "engine_core.h"

namespace postfix {

// The part of a caller's expression that the core is handed: it without the
// bytes trimmed off both ends, and where it begins in the caller's.
struct TrimmedText {
    std::size_t offset = 0;
    std::string_view text;
};

TrimmedText trimmedtext(std::string_view expression);

// The size of a slot that holds what the core may write for `text`.
std::size_t slotsize(std::string_view text);

// Where a text that converted but whose form fails the rank test first goes
// wrong, as convertexpression tells it, counted from the text's start.
std::size_t blameplace(std::string_view text);

// The road's observer when nobody watches: the core's, and where the text
// begins in the caller's expression.
struct UnobservedRoad : core::Unobserved {
    void begin(std::size_t /*offset*/, std::string_view /*text*/) {}
};

// convertexpression, telling `observer` where the text begins and what it
// holds, what the core does, and the rank walk of the form.
template <typename Observer>
Conversion convertwatched(std::string_view expression, Observer& observer) {
    const TrimmedText trimmed = trimmedtext(expression);
    // The core reads up to a zero byte, which the string keeps after its text.
    const std::string text(trimmed.text);
    std::string slot(slotsize(text), '\0');
    observer.begin(trimmed.offset, trimmed.text);
    const ConversionOutcome outcome =
        core::convertslot(slot.data(), text.c_str(), text.c_str() + text.size(), observer);

    Conversion conversion;
    conversion.error = outcome.error;
    conversion.errorPosition = trimmed.offset + outcome.errorPosition;
    if (outcome.error == ConversionError::None) {
        slot.resize(static_cast<std::size_t>(outcome.end - slot.data()));
        conversion.wellFormed = core::rankwalk(slot.c_str(), observer);
        conversion.errorPosition = conversion.wellFormed ? 0 : trimmed.offset + blameplace(text);
        conversion.postfix = std::move(slot);
    }
    return conversion;
}

}  // namespace postfix

#endif
