#include "platform/ui/Text.h"

#include "platform/core/Reflection.h"

namespace platform {

DECLARE_COMPONENT(Text, Component) {
    type.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap);
}

std::string Text::checkFields() const {
    for (const char* v : {"upper", "middle", "lower"})
        for (const char* h : {"left", "center", "right"})
            if (alignment == std::string(v) + "-" + h) return fontSize > 0 ? "" : "fontSize: must be above 0";
    return "alignment: \"" + alignment + "\" is not one of upper|middle|lower-left|center|right";
}

} // namespace platform
