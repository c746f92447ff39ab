#pragma once
// A line or block of text on the screen canvas.
#include "platform/core/Component.h"

namespace platform {

class Text : public Component {
public:
    std::string text;
    int fontSize = 24;
    Color color{1, 1, 1, 1};
    // "upper-left" ... "lower-right": vertical then horizontal placement inside its rectangle.
    std::string alignment = "middle-center";
    bool wrap = true;

    std::string checkFields() const override;
};

} // namespace platform
