#ifndef POSTFIX_CONVERSION_ROAD_H
#define POSTFIX_CONVERSION_ROAD_H

// The one road of the C++ interface to the engine's core, for
// convertexpression and convertsteps alike: the caller's expression trimmed
// as the line reader trims a line and cut at its first zero byte, converted
// in a slot of the size it needs, its form walked for its rank, and where a
// form fails, the place to blame. Not installed.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "conversion.h"
#include "engine_core.h"

// The part of a caller's expression that the core is handed.
struct ConvertedText {
    std::size_t offset = 0;  // where the text begins in the caller's expression
    std::string text;        // the expression without the blanks, tabs and line
                             // feeds around it, up to its first zero byte
    bool cutByZero = false;  // a zero byte ended the text before the expression's end
};

ConvertedText convertedtext(std::string_view expression);

// The size of a slot that holds what the core may write for `text`: a byte
// for each of its characters, or the longest message, and the terminating
// zero.
std::size_t slotsize(const std::string& text);

// Where a text that converted, but whose form fails the rank test, first
// goes wrong, as conversion.h tells it, counted from the text's start.
std::size_t blameplace(std::string_view text);

// convertexpression, telling `observer` what the core does, where the text
// begins in the caller's expression, where a zero byte ends it, and the
// rank walk of the form.
template <typename Observer>
Conversion convertwatched(std::string_view expression, Observer& observer) {
    const ConvertedText converted = convertedtext(expression);
    const std::string& text = converted.text;
    std::string slot(slotsize(text), '\0');
    observer.begin(converted.offset);
    const ConversionOutcome outcome = core::convertslot(slot.data(), text.c_str(), observer);

    Conversion conversion;
    conversion.error = outcome.error;
    conversion.errorPosition = converted.offset + outcome.errorPosition;
    // The core ended at the zero byte where it found no error or only an
    // unclosed "(" there, or where the text is empty; the zero is then the
    // error, which the core found itself only in an empty text.
    const bool endedAtZero =
        outcome.error == ConversionError::None || outcome.error == ConversionError::MissingClosing || text.empty();
    if (converted.cutByZero && endedAtZero) {
        observer.zerobyte(outcome.error != ConversionError::TokenNotRecognized);
        conversion.error = ConversionError::TokenNotRecognized;
        conversion.errorPosition = converted.offset + text.size();
    } else if (outcome.error == ConversionError::None) {
        slot.resize(static_cast<std::size_t>(outcome.end - slot.data()));
        conversion.wellFormed = core::rankwalk(slot.c_str(), observer);
        conversion.errorPosition = conversion.wellFormed ? 0 : converted.offset + blameplace(text);
        conversion.postfix = std::move(slot);
    }
    return conversion;
}

#endif
