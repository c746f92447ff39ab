/*
 * Turns a string and a rectangle into placed lines. `layoutText` runs the whole path: `breakLines`
 * splits the text at line feeds, `breakParagraph` wraps each piece by the positions from
 * `penPositions`, and each line is then measured with `lineWidth` and set by its alignment. The
 * two measuring loops must add kerning and advances alike, or wrapping and placement would
 * disagree about a line's width. Nothing is kept between calls.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace platform::ui {

std::vector<std::string> textCharacters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t from = at;
        nextCodepoint(text, at);
        out.emplace_back(text.substr(from, at - from));
    }
    return out;
}

namespace {
// Rounding in the sums of advances must not push a text that fits exactly onto a second line.
constexpr float fitSlack = 1e-3f;

std::string_view trimTrailingSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

// Where the pen stands before each byte of the paragraph, from its start; bytes inside a code point
// share the position of its first byte.
std::vector<float> penPositions(std::string_view paragraph, float size, const Font& font) {
    // One entry more than there are bytes, so a word that ends the paragraph can be measured by
    // its end like the others.
    std::vector<float> pen(paragraph.size() + 1, 0.0f);
    float x = 0;
    char32_t previous = 0;
    for (std::size_t at = 0; at < paragraph.size();) {
        const std::size_t start = at;
        const char32_t cp = nextCodepoint(paragraph, at);
        // Kerning shifts the character itself, so it is added before the position is stored.
        // `previous` is 0 at the start, where there is no pair to kern.
        if (previous) x += font.kerning(previous, cp, size);
        for (std::size_t i = start; i < at; ++i)
            pen[i] = x;
        x += font.advance(cp, size);
        previous = cp;
    }
    pen[paragraph.size()] = x;
    return pen;
}

// Takes words while they fit and emits a line when the next one does not. With characters 10 wide,
// no kerning and `maxWidth` 70, "aaa bbb ccc" measures 70 up to "bbb" and 110 up to "ccc", giving
// "aaa bbb" and "ccc". An empty paragraph still gives one empty line, which keeps blank lines in
// the text.
void breakParagraph(std::string_view paragraph, float size, float maxWidth, const Font& font,
                    std::vector<std::string>& out) {
    if (maxWidth <= 0) {
        out.emplace_back(trimTrailingSpaces(paragraph));
        return;
    }
    const std::vector<float> pen = penPositions(paragraph, size, font);
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0; // end of the last word that fits on the current line
    std::size_t at = 0;
    while (at < paragraph.size()) {
        std::size_t wordEnd = paragraph.find(' ', at);
        while (wordEnd == at)
            wordEnd = paragraph.find(' ', ++at); // runs of spaces
        // Trailing spaces move `at` to the end; stopping here leaves `lineEnd` at the last real
        // word, so they are not part of the line.
        if (at >= paragraph.size()) break;
        if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
        // The second condition lets the first word of a line stay however wide it is; without it
        // an overlong first word would put out an empty line ahead of itself.
        if (pen[wordEnd] - pen[lineStart] > maxWidth + fitSlack && lineEnd > lineStart) {
            out.emplace_back(paragraph.substr(lineStart, lineEnd - lineStart));
            lineStart = at; // the spaces at the break go
        }
        lineEnd = wordEnd;
        at = wordEnd;
    }
    out.emplace_back(
        trimTrailingSpaces(paragraph.substr(lineStart, std::max(lineEnd, lineStart) - lineStart)));
}
} // namespace

std::optional<TextAlignment> parseAlignment(std::string_view name) {
    const auto dash = name.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view v = name.substr(0, dash), h = name.substr(dash + 1);
    TextAlignment a;
    if (v == "upper")
        a.vertical = VerticalAlignment::Upper;
    else if (v == "middle")
        a.vertical = VerticalAlignment::Middle;
    else if (v == "lower")
        a.vertical = VerticalAlignment::Lower;
    else
        return std::nullopt;
    if (h == "left")
        a.horizontal = HorizontalAlignment::Left;
    else if (h == "center")
        a.horizontal = HorizontalAlignment::Center;
    else if (h == "right")
        a.horizontal = HorizontalAlignment::Right;
    else
        return std::nullopt;
    return a;
}

float lineWidth(std::string_view line, float size, const Font& font) {
    float width = 0;
    char32_t previous = 0;
    for (std::size_t at = 0; at < line.size();) {
        const char32_t cp = nextCodepoint(line, at);
        if (previous) width += font.kerning(previous, cp, size);
        width += font.advance(cp, size);
        previous = cp;
    }
    return width;
}

std::vector<std::string> breakLines(std::string_view text, float size, float maxWidth, const Font& font) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        std::string_view paragraph = text.substr(start, feed == std::string_view::npos ? feed : feed - start);
        // Drops the carriage return of a CR LF line end, which would otherwise be measured as a
        // character.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        breakParagraph(paragraph, size, maxWidth, font, out);
        // Tested after the paragraph is added, so a text ending in a line feed gets a last empty
        // line: "a\n" gives two.
        if (feed == std::string_view::npos) break;
        start = feed + 1;
    }
    return out;
}

TextBlock layoutText(std::string_view text, float size, const Rect& rect, TextAlignment alignment, bool wrap,
                     const Font& font) {
    TextBlock block;
    if (!font.loaded() || text.empty() || size <= 0) return block;
    block.lineHeight = font.lineHeight(size);
    block.ascent = font.ascent(size);
    const glm::vec2 box = rect.size();
    // A width of 0 means "do not wrap" to `breakLines`, so a wrapped text in a rectangle without
    // width passes a tiny one instead and breaks after each word.
    const std::vector<std::string> lines = breakLines(text, size, wrap ? std::max(box.x, 1e-3f) : 0.0f, font);
    const float height = block.lineHeight * static_cast<float>(lines.size());
    const float vertical = alignment.vertical == VerticalAlignment::Upper    ? 0.0f
                           : alignment.vertical == VerticalAlignment::Middle ? 0.5f
                                                                             : 1.0f;
    const float horizontal = alignment.horizontal == HorizontalAlignment::Left     ? 0.0f
                             : alignment.horizontal == HorizontalAlignment::Center ? 0.5f
                                                                                   : 1.0f;
    // The alignment is the share of the free height left above the lines: two lines of 20 in a
    // height of 100 leave 60, so Middle starts 30 down. When the lines are too tall the free
    // height is negative, and Middle overflows equally at both ends.
    float y = rect.min.y + (box.y - height) * vertical;
    for (const std::string& line : lines) {
        PlacedLine placed;
        placed.width = lineWidth(line, size, font);
        placed.origin = {rect.min.x + (box.x - placed.width) * horizontal, y};
        placed.text = line;
        block.lines.push_back(std::move(placed));
        y += block.lineHeight;
    }
    return block;
}

Rect TextBlock::bounds(float margin) const {
    if (lines.empty()) return {};
    // Starts from a line's own corner, as starting from zero would stretch the box to the canvas
    // origin.
    Rect r{lines.front().origin, lines.front().origin};
    for (const PlacedLine& line : lines) {
        r.min = glm::min(r.min, line.origin);
        r.max = glm::max(r.max, line.origin + glm::vec2(line.width, lineHeight));
    }
    return {r.min - glm::vec2(margin), r.max + glm::vec2(margin)};
}

} // namespace platform::ui
