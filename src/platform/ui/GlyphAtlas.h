#pragma once
// Glyph bitmaps packed into one square coverage image, rasterised the first time each glyph is drawn at
// each pixel size. When the image fills up it starts over empty.
#include "platform/ui/Font.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::ui {

class GlyphAtlas {
  public:
    explicit GlyphAtlas(int side = 1024);

    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        int width = 0, height = 0;
        int left = 0, top = 0; // from the pen on the baseline to the bitmap's top-left corner
    };
    // nullptr when the glyph did not fit: the atlas was emptied, so glyphs handed out before are gone
    // and the caller lays its quads out again.
    const Glyph* find(const Font& font, char32_t codepoint, int pixelSize);

    int side() const { return side_; }
    const std::vector<unsigned char>& pixels() const { return pixels_; }
    // Whether pixels changed since the last markUploaded.
    bool dirty() const { return dirty_; }
    void markUploaded() { dirty_ = false; }

  private:
    void clear();

    int side_;
    std::vector<unsigned char> pixels_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool dirty_ = true;
};

} // namespace platform::ui
