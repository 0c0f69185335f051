// The conversion as JSON for the page.

#include "steps_json.h"

#include <cstdio>

#include "conversion_steps.h"
#include "run.h"

namespace {

// `text` as a JSON string; bytes beyond ASCII are passed through, as the
// page's texts are UTF-8.
void appendstring(std::string& json, std::string_view text) {
    json += '"';
    for (const char character : text) {
        // Made unsigned before the range tests: where char is signed, a UTF-8 byte such as 0xC3
        // would be negative, pass as below 0x20 and be escaped.
        const auto code = static_cast<unsigned char>(character);
        if (character == '"' || character == '\\') {
            json += '\\';
            json += character;
        } else if (code < 0x20 || code == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
            json += escaped;
        } else {
            json += character;
        }
    }
    json += '"';
}

// Indexed by the number of a step's kind, so the order here must follow that enumeration's.
const char* const KIND_NAMES[] = {"operand", "push", "close", "end", "error"};

}  // namespace

// Builds the text front to back in one string; texts go in through appendstring, which quotes and
// escapes them, while numbers are written bare.
std::string stepsjson(std::string_view expression) {
    const ConversionSteps result = convertsteps(expression);
    const Conversion& conversion = result.conversion;
    std::string json = "{\"result\":";
    if (conversion.error != ConversionError::None) {
        appendstring(json, errormessage(conversion.error));
    } else {
        appendstring(json, conversion.postfix + (conversion.wellFormed ? "" : NOT_WELL_FORMED_SUFFIX));
    }
    json += ",\"error\":" + std::to_string(static_cast<int>(conversion.error));
    // An expression can convert without an error and still fail the rank test: "error" is then 0,
    // but "position" still gives a place.
    const bool atFault = conversion.error != ConversionError::None || !conversion.wellFormed;
    json += ",\"position\":" + (atFault ? std::to_string(conversion.errorPosition) : std::string("-1"));
    json += ",\"steps\":[";
    for (std::size_t index = 0; index < result.steps.size(); ++index) {
        const ConversionStep& step = result.steps[index];
        // The comma goes before each entry but the first, so an empty list comes out as [].
        json += index == 0 ? "[" : ",[";
        appendstring(json, step.symbol);
        json += "," + std::to_string(step.position) + ",";
        appendstring(json, stepstack(result, index));
        json += ",";
        appendstring(json, stepoutput(result, index));
        json += ",";
        appendstring(json, KIND_NAMES[static_cast<int>(step.kind)]);
        json += ",";
        appendstring(json, step.popped);
        json += ",";
        appendstring(json, stepaction(result, index));
        json += "]";
    }
    json += "],\"rank\":[";
    for (std::size_t index = 0; index < result.rank.size(); ++index) {
        json += index == 0 ? "[" : ",[";
        // The length is given because a lone character has no null after it to end the text.
        appendstring(json, std::string_view(&result.rank[index].character, 1));
        json += "," + std::to_string(result.rank[index].rank) + "]";
    }
    json += "],\"verdict\":";
    appendstring(json, rankverdict(result));
    json += "}";
    return json;
}
