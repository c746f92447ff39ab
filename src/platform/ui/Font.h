#pragma once
// A TrueType font read from a file: glyph metrics for laying text out (headless too) and glyph bitmaps
// for drawing it. Sizes are em sizes in whatever unit the caller lays out in (canvas units or pixels).
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::ui {

class Font {
  public:
    // A file that cannot be read or is not a font is a logged error; the font then measures every text
    // as empty and draws nothing.
    explicit Font(const std::filesystem::path& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The system's DejaVu Sans, read once on first use.
    static const Font& system();
    static const std::filesystem::path& systemFontPath();

    bool loaded() const { return impl_ != nullptr; }

    float ascent(float size) const;  // above the baseline, positive
    float descent(float size) const; // below the baseline, positive
    float lineHeight(float size) const;
    float advance(char32_t codepoint, float size) const;
    float kerning(char32_t left, char32_t right, float size) const;

    struct Bitmap {
        int width = 0, height = 0;
        int left = 0, top = 0; // from the pen position on the baseline to the bitmap's top-left corner
        std::vector<unsigned char> coverage; // width * height bytes, rows top to bottom
    };
    Bitmap rasterize(char32_t codepoint, float pixelSize) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The next code point of UTF-8 text from byte `at`, which moves past it; a malformed byte reads as U+FFFD.
char32_t nextCodepoint(std::string_view text, std::size_t& at);

} // namespace platform::ui
