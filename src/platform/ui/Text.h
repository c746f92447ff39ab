#pragma once
// A line or block of text on the screen canvas, drawn in the system's DejaVu Sans inside its object's
// rectangle (in front of an Image on the same object).
#include "platform/core/Component.h"

namespace platform {

class Text : public Component {
  public:
    std::string text;
    int fontSize = 24; // canvas units, scaled with the canvas
    Color color{1, 1, 1, 1};
    // "upper-left" ... "lower-right": vertical then horizontal placement inside its rectangle.
    std::string alignment = "middle-center";
    // Breaks lines at spaces to keep them inside the rectangle's width; line feeds always break.
    bool wrap = true;
    // Drawn under the text, offset down and right; transparent (the default) draws none.
    Color shadow{0, 0, 0, 0};
    // A plate drawn behind the lines themselves, a little wider than they are, so the text stays readable
    // on any scenery; it grows with the text, stays inside the rectangle (the lines are set in by its
    // margin) and is not drawn while the text is empty. Transparent (the default) draws none.
    Color backing{0, 0, 0, 0};

    std::string checkFields() const override;
};

} // namespace platform
