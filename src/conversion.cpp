// The C++ interface to the converter: the road, with nobody watching.

#include "conversion.h"

#include "conversion_road.h"

Conversion convertexpression(std::string_view expression) {
    core::Unobserved nobody;
    return convertwatched(expression, nobody);
}
