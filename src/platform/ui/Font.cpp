/*
 * Turns a TrueType file into scaled metrics and coverage bitmaps through stb_truetype, and decodes
 * the UTF-8 text they are asked for. The constructor fills an Impl and stores it only once parsing
 * succeeded, so every later call tests impl_ and falls back to zero or an empty bitmap. Glyph and
 * kerning lookups are kept in font units and scaled per call, so one cache serves all sizes. The
 * caches are filled from const methods without a lock, so a font belongs to one thread at a time.
 */
#include "platform/ui/Font.h"

#include "platform/core/Log.h"

#include <stb/stb_truetype.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace platform::ui {

struct Font::Impl {
    // stb_truetype keeps a pointer into these bytes instead of a copy, so they must stay in place
    // and unchanged for as long as info is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsPerEm = 1; // scale from font units to an em of 1
    int ascent = 0, descent = 0, lineGap = 0;
    struct Glyph {
        int index = 0;
        int advance = 0;
    };
    // Text is laid out every frame; looking glyphs and pairs up once keeps that cheap.
    mutable std::unordered_map<char32_t, Glyph> glyphs;
    // Keyed by the left code point in the high 32 bits and the right one in the low 32, so AV and
    // VA stay separate.
    mutable std::unordered_map<std::uint64_t, int> kerns;
    // Most text is ASCII: flat tables skip the hashing for it.
    static constexpr int unknown = std::numeric_limits<int>::min();
    // Index -1 marks an entry not looked up yet; real indices start at 0, which is the font's
    // missing-glyph shape.
    mutable std::vector<Glyph> asciiGlyphs = std::vector<Glyph>(128, Glyph{-1, 0});
    mutable std::vector<int> asciiKerns = std::vector<int>(128 * 128, unknown);

    const Glyph& glyph(char32_t codepoint) const {
        if (codepoint < 128) {
            Glyph& g = asciiGlyphs[codepoint];
            if (g.index < 0) g = lookUp(codepoint);
            return g;
        }
        auto it = glyphs.find(codepoint);
        if (it != glyphs.end()) return it->second;
        return glyphs.emplace(codepoint, lookUp(codepoint)).first->second;
    }

    Glyph lookUp(char32_t codepoint) const {
        Glyph g;
        g.index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&info, g.index, &g.advance, &lsb);
        return g;
    }

    int kern(char32_t left, char32_t right) const {
        int* slot = nullptr;
        if (left < 128 && right < 128) {
            // One row of 128 per left character: A (65) before V (86) lands in slot 65 * 128 + 86
            // = 8406.
            slot = &asciiKerns[left * 128 + right];
        } else {
            const std::uint64_t pair = (static_cast<std::uint64_t>(left) << 32) | right;
            slot = &kerns.try_emplace(pair, unknown).first->second;
        }
        // The glyph() calls may grow the glyph map but never the kerning tables, so slot still
        // points at its entry here.
        if (*slot == unknown) *slot = stbtt_GetGlyphKernAdvance(&info, glyph(left).index, glyph(right).index);
        return *slot;
    }
};

Font::Font(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::error("font ", file.string(), " cannot be read: text is not drawn");
        return;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        log::error("font ", file.string(), " is not a TrueType font: text is not drawn");
        return;
    }
    // Multiplying by this and a size gives the caller's unit: at 2048 units per em, an advance of
    // 1024 at size 20 becomes 10.
    impl->unitsPerEm = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    impl_ = std::move(impl);
}

Font::~Font() = default;

const std::filesystem::path& Font::systemFontPath() {
    static const std::filesystem::path path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

const Font& Font::system() {
    static const Font font(systemFontPath());
    return font;
}

float Font::ascent(float size) const {
    return impl_ ? impl_->ascent * impl_->unitsPerEm * size : 0.0f;
}

float Font::descent(float size) const {
    // The font stores descent as a negative number below the baseline, hence the sign change here
    // and the subtraction in lineHeight.
    return impl_ ? -impl_->descent * impl_->unitsPerEm * size : 0.0f;
}

float Font::lineHeight(float size) const {
    return impl_ ? (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->unitsPerEm * size : 0.0f;
}

float Font::advance(char32_t codepoint, float size) const {
    return impl_ ? impl_->glyph(codepoint).advance * impl_->unitsPerEm * size : 0.0f;
}

float Font::kerning(char32_t left, char32_t right, float size) const {
    if (!impl_) return 0.0f;
    return static_cast<float>(impl_->kern(left, right)) * impl_->unitsPerEm * size;
}

Font::Bitmap Font::rasterize(char32_t codepoint, float pixelSize) const {
    Bitmap out;
    if (!impl_ || pixelSize <= 0) return out;
    const float scale = impl_->unitsPerEm * pixelSize;
    const int index = impl_->glyph(codepoint).index;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen with y growing downwards, so y0 is negative for a glyph that
    // rises above the baseline.
    stbtt_GetGlyphBitmapBox(&impl_->info, index, scale, scale, &x0, &y0, &x1, &y1);
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    out.top = y0;
    if (out.width <= 0 || out.height <= 0) return out;
    out.coverage.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    stbtt_MakeGlyphBitmap(&impl_->info, out.coverage.data(), out.width, out.height, out.width, scale, scale,
                          index);
    return out;
}

// The caller must keep `at` below text.size(), as the first byte is read unchecked. The euro sign
// E2 82 AC has two extra bytes: 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364, which is
// U+20AC.
char32_t nextCodepoint(std::string_view text, std::size_t& at) {
    constexpr char32_t replacement = 0xFFFD;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at++);
    if (first < 0x80) return first;
    int extra = first >= 0xF0 && first < 0xF8 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : -1;
    if (extra < 0 || first >= 0xF8) return replacement;
    char32_t cp = first & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The offending byte is not consumed, so the next call starts on it and a cut-off sequence
        // does not swallow the character after it.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) return replacement;
        cp = (cp << 6) | (byte(at++) & 0x3F);
    }
    return cp;
}

} // namespace platform::ui
