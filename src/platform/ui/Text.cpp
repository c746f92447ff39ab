/*
 * Registers the text widget's fields by name and checks its alignment and font size.
 */
#include "platform/ui/Text.h"

#include "platform/core/Reflection.h"
#include "platform/ui/TextLayout.h"

namespace platform {

DECLARE_COMPONENT(Text, Component) {
    type.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("shadow", &Text::shadow)
        .field("backing", &Text::backing);
}

std::string Text::checkFields() const {
    // The layout's own parser decides, so a name that passes here is one `layoutText` can be
    // given.
    if (!ui::parseAlignment(alignment))
        return "alignment: \"" + alignment + "\" is not one of upper|middle|lower-left|center|right";
    return fontSize > 0 ? "" : "fontSize: must be above 0";
}

} // namespace platform
