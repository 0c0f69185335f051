// Prints, a line each, the conversion of each argument as JSON: what the C++
// interface gives, natively, for the page's tests to hold the page against.
// {"result": the report's text for the expression, "error": whether it
//  failed, "position": the byte index of the place at fault or -1,
//  "steps": [[symbol, stack, output, action, why], ...] in the words that
//  the page shows, "rank": [[character, rank], ...], "verdict": text}

#include <cstdio>
#include <string>
#include <string_view>

#include "conversion_steps.h"
#include "tutor.h"

namespace postfix {

namespace {

// `text` as a JSON string; bytes beyond ASCII pass through, as UTF-8.
std::string quoted(std::string_view text) {
    std::string json = "\"";
    for (const char character : text) {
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
    return json + "\"";
}

std::string jsonof(std::string_view expression) {
    const ConversionSteps steps = convertsteps(expression);
    const Conversion& conversion = steps.conversion;
    const bool converted = conversion.error == ConversionError::None;
    std::string json = "{\"result\":";
    json += quoted(resulttext(conversion));
    json += ",\"error\":";
    json += converted ? "false" : "true";
    json += ",\"position\":";
    json += converted && conversion.wellFormed ? std::string("-1") : std::to_string(conversion.errorPosition);
    json += ",\"steps\":[";
    for (std::size_t index = 0; index < steps.steps.size(); ++index) {
        json += index == 0 ? "[" : ",[";
        json += quoted(symbolshown(steps, index)) + "," + quoted(stepstack(steps, index)) + "," +
                quoted(stepoutput(steps, index)) + "," + quoted(stepaction(steps, index)) + "," +
                quoted(reasonshown(steps, index)) + "]";
    }
    json += "],\"rank\":[";
    for (std::size_t index = 0; index < steps.rank.size(); ++index) {
        json += index == 0 ? "[" : ",[";
        json += quoted(std::string_view(&steps.rank[index].character, 1)) + "," +
                std::to_string(steps.rank[index].rank) + "]";
    }
    json += "],\"verdict\":" + quoted(rankverdict(steps)) + "}";
    return json;
}

}  // namespace

int printsteps(int argc, char** argv) {
    for (int index = 1; index < argc; ++index) {
        std::puts(jsonof(argv[index]).c_str());
    }
    return 0;
}

}  // namespace postfix

int main(int argc, char** argv) {
    return postfix::printsteps(argc, argv);
}
