#ifndef POSTFIX_WEB_FORM_BINDING_H
#define POSTFIX_WEB_FORM_BINDING_H

// The form's views of the box as they cross to the page: the rank walk, the
// value and the tree of what the session lets them show.

#include <emscripten/val.h>

#include <cstddef>
#include <string>

#include "box_binding.h"

namespace postfix {

struct PageValue {
    double value = 0;
    std::string error;  // why there is no value; empty where there is one
    std::size_t stepCount = 0;
    std::string stopCharacter;  // the character where the evaluation stopped, if it did at one
    bool pending = false;       // the output so far has no value yet, which is no error
};

// One step of the evaluation: the character, and the operation that it
// made, if any, with its operands and result.
struct PageValueStep {
    std::string character;
    bool operation = false;
    double left = 0;
    double right = 0;
    double value = 0;
};

struct PageRankStep {
    std::string character;
    double rank = 0;
};

// The form's views, as the session lets them show: the rank walk, the
// value and the tree of the form or of the output so far.
std::size_t rankcountof(PageBox& box);
PageRankStep rankstepof(PageBox& box, std::size_t index);
// Evaluates what the form's views show with the letters' values, a
// Float64Array of a value for each byte.
PageValue evaluatebox(PageBox& box, const emscripten::val& letterValues);
PageValueStep valuestepof(const PageBox& box, std::size_t index);
emscripten::val valuestackof(const PageBox& box, std::size_t index);
emscripten::val treeof(PageBox& box);

}  // namespace postfix

#endif
