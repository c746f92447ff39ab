/*
 * Checks how text is measured, aligned, broken into lines and split into UTF-8 characters.
 * Expected positions are worked out from lineWidth and lineHeight rather than written as fixed
 * pixel numbers, so the layout checks rest on the measuring ones. Text is measured with the system
 * font unless a font is passed in, which is how the missing-font case gets its own. The character
 * splitting at the end needs no font at all.
 */
#include "platform/ui/TextLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;
using ::testing::ElementsAre;

TEST(TextMeasure, WidthsAddUpAndScaleWithTheSize) {
    // Stops the test here, since a font that failed to load measures every line as 0 and the
    // comparisons below would fail without saying why.
    ASSERT_TRUE(ui::Font::system().loaded()) << "DejaVu Sans is missing: install fonts-dejavu-core";
    EXPECT_EQ(ui::lineWidth("", 24), 0.0f);
    const float ab = ui::lineWidth("ab", 24);
    EXPECT_GT(ab, ui::lineWidth("a", 24));
    EXPECT_NEAR(ui::lineWidth("ab", 48), 2 * ab, 1e-3);
    EXPECT_GT(ui::lineWidth("WWW", 24), ui::lineWidth("iii", 24)) << "a proportional font";
    // UTF-8 measures by code point, not by byte: an accented e is as wide as a plain one.
    EXPECT_NEAR(ui::lineWidth("\xc3\xa9", 24), ui::lineWidth("e", 24), 1e-3);
}

TEST(TextMeasure, AlignmentPlacesALineWithinItsRectangle) {
    const ui::Rect box{{10, 20}, {410, 220}};
    const float size = 24;
    const float width = ui::lineWidth("Play", size);
    const float height = ui::Font::system().lineHeight(size);
    struct Case {
        const char* alignment;
        float left, top;
    };
    const Case cases[] = {
        {"upper-left", 10, 20},
        {"upper-center", 10 + (400 - width) / 2, 20},
        {"upper-right", 410 - width, 20},
        {"middle-left", 10, 20 + (200 - height) / 2},
        {"middle-center", 10 + (400 - width) / 2, 20 + (200 - height) / 2},
        {"middle-right", 410 - width, 20 + (200 - height) / 2},
        {"lower-left", 10, 220 - height},
        {"lower-center", 10 + (400 - width) / 2, 220 - height},
        {"lower-right", 410 - width, 220 - height},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        const auto alignment = ui::parseAlignment(c.alignment);
        // The result is dereferenced below, so an unparsed name must end the test first.
        ASSERT_TRUE(alignment);
        const ui::TextBlock block = ui::layoutText("Play", size, box, *alignment, true);
        ASSERT_EQ(block.lines.size(), 1u);
        EXPECT_NEAR(block.lines[0].origin.x, c.left, 1e-3);
        EXPECT_NEAR(block.lines[0].origin.y, c.top, 1e-3);
        EXPECT_NEAR(block.lines[0].width, width, 1e-4);
    }
    EXPECT_FALSE(ui::parseAlignment("middle"));
    EXPECT_FALSE(ui::parseAlignment("centre-middle"));
}

TEST(TextMeasure, WrappingBreaksAtSpacesToStayWithinTheWidth) {
    const float size = 20;
    // Measured with the same function and size as the breaking, so it is the exact limit with no
    // slack.
    const float fits = ui::lineWidth("one two", size);
    EXPECT_THAT(ui::breakLines("one two three", size, fits), ElementsAre("one two", "three"));
    EXPECT_THAT(ui::breakLines("one two", size, fits), ElementsAre("one two"))
        << "an exact fit stays on one line";
    EXPECT_THAT(ui::breakLines("one   two three", size, ui::lineWidth("one", size)),
                ElementsAre("one", "two", "three"))
        << "the spaces at a break go";
    EXPECT_THAT(ui::breakLines("unbreakable a", size, ui::lineWidth("unbr", size)),
                ElementsAre("unbreakable", "a"))
        << "a word wider than the line keeps a line of its own";
    // Width 0 means no limit. Two line feeds give three lines, the last one empty.
    EXPECT_THAT(ui::breakLines("first\nsecond line\n", size, 0), ElementsAre("first", "second line", ""))
        << "line feeds always break; no width breaks nothing else";

    // Two centred lines each sit in the middle of the width, one line height apart.
    const ui::Rect box{{0, 0}, {fits + 1, 100}};
    // The box starts at x = 0, so the centred offset below needs no left edge added; the default
    // alignment centres across.
    const ui::TextBlock block = ui::layoutText("one two three", size, box, ui::TextAlignment{}, true);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_NEAR(block.lines[1].origin.x, (box.size().x - ui::lineWidth("three", size)) / 2, 1e-3);
    EXPECT_NEAR(block.lines[1].origin.y - block.lines[0].origin.y, block.lineHeight, 1e-4);
    EXPECT_EQ(ui::layoutText("one two three", size, box, ui::TextAlignment{}, false).lines.size(), 1u)
        << "without wrapping the line overflows";

    // A backing plate hugs the lines: as wide as the widest, as tall as both, plus its margin all round.
    const ui::Rect plate = block.bounds(4);
    // The first line, "one two", is the wider of the two, so it alone sets both sides of the
    // plate.
    EXPECT_NEAR(plate.min.x, block.lines[0].origin.x - 4, 1e-3);
    EXPECT_NEAR(plate.max.x, block.lines[0].origin.x + block.lines[0].width + 4, 1e-3);
    EXPECT_NEAR(plate.min.y, block.lines[0].origin.y - 4, 1e-3);
    EXPECT_NEAR(plate.max.y, block.lines[0].origin.y + 2 * block.lineHeight + 4, 1e-3);
    EXPECT_EQ(ui::TextBlock{}.bounds(4), ui::Rect{}) << "no lines, no plate";
}

TEST(TextMeasure, AMissingFontMeasuresNothingAndLaysOutNoLines) {
    const ui::Font missing("/nonexistent/NoSuchFont.ttf");
    EXPECT_FALSE(missing.loaded());
    EXPECT_EQ(ui::lineWidth("Play", 24, missing), 0.0f);
    // Box, size and wrapping are all ordinary here, so only the font can leave the block empty.
    EXPECT_TRUE(ui::layoutText("Play", 24, {{0, 0}, {100, 100}}, {}, true, missing).lines.empty());
    EXPECT_TRUE(missing.rasterize(U'A', 24).coverage.empty());
}

} // namespace

namespace {

TEST(TextCharactersTest, KeepsEveryUtf8SequenceWholeAndABrokenByteOnItsOwn) {
    using platform::ui::textCharacters;
    // The three bytes E2 80 99 encode one apostrophe. A hex escape runs on through every hex digit
    // after it, so the letter following one in these literals must not be a to f.
    EXPECT_EQ(textCharacters("animal\xE2\x80\x99s"),
              (std::vector<std::string>{"a", "n", "i", "m", "a", "l", "\xE2\x80\x99", "s"}));
    EXPECT_EQ(textCharacters("\xC3\xA9\xF0\x9F\x98\x80"),
              (std::vector<std::string>{"\xC3\xA9", "\xF0\x9F\x98\x80"}));
    // A sequence cut short, and a lone continuation byte: each a character, nothing lost.
    EXPECT_EQ(textCharacters("a\xE2\x80"), (std::vector<std::string>{"a", "\xE2\x80"}));
    // 0x80 has the bit pattern of a continuation byte but no lead byte before it; the z after it
    // must not be swallowed.
    EXPECT_EQ(textCharacters("\x80z"), (std::vector<std::string>{"\x80", "z"}));
    EXPECT_TRUE(textCharacters("").empty());
}

} // namespace
