/*
 * Packs glyph bitmaps left to right on shelves, each as tall as its tallest glyph, and remembers
 * where every glyph went. A lookup either hits the map, or rasterises, copies the rows in and
 * marks the image dirty for upload. Running out of height empties everything, which invalidates
 * the pointers and texture coordinates given out earlier.
 */
#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace platform::ui {

namespace {
constexpr int padding = 1; // keeps neighbours out of each glyph's filtered edge
}

GlyphAtlas::GlyphAtlas(int side)
    : side_(side), pixels_(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0) {}

void GlyphAtlas::clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirty_ = true;
}

const GlyphAtlas::Glyph* GlyphAtlas::find(const Font& font, char32_t codepoint, int pixelSize) {
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    const Font::Bitmap bitmap = font.rasterize(codepoint, static_cast<float>(pixelSize));
    Glyph glyph;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    if (bitmap.coverage.empty())
        return &glyphs_.emplace(key, glyph).first->second; // a space: nothing to draw

    const int w = bitmap.width + padding, h = bitmap.height + padding;
    // Caching an empty glyph stops an oversized one from emptying the atlas at every lookup.
    if (w > side_ || h > side_) return &glyphs_.emplace(key, Glyph{}).first->second; // too big ever to fit
    // With a side of 1024 and shelfX_ at 1010, a glyph 20 wide would end at 1030, so a new shelf
    // opens below the current one.
    if (shelfX_ + w > side_) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (shelfY_ + h > side_) {
        clear();
        return nullptr;
    }
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(&pixels_[static_cast<std::size_t>(shelfY_ + row) * static_cast<std::size_t>(side_) +
                             static_cast<std::size_t>(shelfX_)],
                    &bitmap.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width)],
                    static_cast<std::size_t>(bitmap.width));
    const float s = static_cast<float>(side_);
    // The coordinates span the bitmap without its padding, so the quad matches the glyph's pixel
    // size.
    glyph.uvMin = glm::vec2(static_cast<float>(shelfX_), static_cast<float>(shelfY_)) / s;
    glyph.uvMax =
        glm::vec2(static_cast<float>(shelfX_ + bitmap.width), static_cast<float>(shelfY_ + bitmap.height)) /
        s;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    dirty_ = true;
    return &glyphs_.emplace(key, glyph).first->second;
}

} // namespace platform::ui
