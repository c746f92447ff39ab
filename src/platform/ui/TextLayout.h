#pragma once
// Measuring and placing text: the width of a line, where wrapped text breaks, and where each line of a
// Text goes inside its rectangle for its alignment. Pure arithmetic over the font's metrics, so it runs
// headless; sizes are em sizes in the unit of the rectangle.
#include "platform/ui/Font.h"
#include "platform/ui/Rect.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Upper, Middle, Lower };

struct TextAlignment {
    VerticalAlignment vertical = VerticalAlignment::Middle;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
};

// "upper-left", "middle-center", "lower-right" and the six others; empty for anything else.
std::optional<TextAlignment> parseAlignment(std::string_view name);

// The characters of a UTF-8 text, each sequence kept whole (a broken one is a character of its own), so a
// text typed out letter by letter never shows half a letter.
std::vector<std::string> textCharacters(std::string_view text);

// The advance width of one line of UTF-8 text (line breaks in it are not looked at).
float lineWidth(std::string_view line, float size, const Font& font = Font::system());

// The lines `text` is drawn in: broken at every line feed and, when a line is wider than `maxWidth`, at
// the last space that keeps it within (the spaces at a break are dropped). A word wider than `maxWidth`
// keeps a line of its own. A `maxWidth` of 0 or less breaks at line feeds only.
std::vector<std::string> breakLines(std::string_view text, float size, float maxWidth,
                                    const Font& font = Font::system());

struct PlacedLine {
    std::string text;
    glm::vec2 origin{0.0f}; // top-left corner of the line's box; the baseline is `ascent` below it
    float width = 0;
};

struct TextBlock {
    std::vector<PlacedLine> lines;
    float lineHeight = 0;
    float ascent = 0;

    // The box the lines take, widened by `margin` on every side; empty (all zero) without lines.
    Rect bounds(float margin = 0) const;
};

// How far a text's backing plate reaches beyond its lines at an em size. A text with a plate is laid out
// this far inside its rectangle, so the plate stays within the rectangle.
inline float backingMargin(float size) {
    return static_cast<float>(static_cast<int>(size * 0.3f + 0.5f));
}

// The lines of a text inside `rect`: wrapped to its width when `wrap` is set, and placed by the
// alignment (lines may overflow the rectangle; they are not cut). No lines when the font is missing.
TextBlock layoutText(std::string_view text, float size, const Rect& rect, TextAlignment alignment, bool wrap,
                     const Font& font = Font::system());

} // namespace platform::ui
