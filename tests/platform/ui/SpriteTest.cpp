/*
 * Follows a sprite from its JSON text to pixels: the text is parsed into a description, which is
 * then rasterised into an RGBA buffer. The shipped sprites go through both steps, a small inline
 * sprite pins down exact colours, and a table of faulty texts pins down the error messages. The
 * last test works on a temporary folder, where the library answers a faulty file with null and the
 * folder check lists its message, while the parser itself throws.
 */
#include "../core/EngineFixture.h"

#include "platform/core/Engine.h"
#include "platform/ui/Sprite.h"

#include <fstream>
#include <sstream>

namespace {

namespace ui = platform::ui;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than an exception.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Sprites, EveryShippedSpriteParsesAndPaintsSomething) {
    const fs::path folder = fs::path(STAGSHIFT_SOURCE_CONTENT_DIR) / "sprites";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++count;
        ui::SpriteDescription sprite;
        ASSERT_NO_THROW(sprite = ui::parseSprite(readFile(entry.path()), entry.path().filename().string()));
        const ui::SpritePixels pixels = ui::rasterizeSprite(sprite);
        const auto& rgba = pixels.rgba;
        bool painted = false;
        // Alpha is the fourth byte of each pixel, so the loop looks at indices 3, 7, 11 and so on,
        // and stops at the first one above 0.
        for (std::size_t i = 3; i < rgba.size() && !painted; i += 4)
            painted = rgba[i] > 0;
        EXPECT_TRUE(painted);
    }
    // The sprites the scenes name.
    for (const char* name : {"rectangle", "rounded", "circle", "star"})
        EXPECT_TRUE(fs::exists(folder / (std::string(name) + ".json"))) << name;
    // Without a lower bound an empty folder would pass, since the loop would have checked nothing.
    EXPECT_GE(count, 10);
}

TEST(Sprites, ShapesPaintInsideWithSmoothEdgesAndLaterShapesOnTop) {
    // On 64 by 32 pixels the rectangle covers the left 32 columns, and the circle is centred at
    // (32, 16). The samples are red alone at (2, 16), nothing at (60, 2), and both shapes at (31,
    // 16).
    const ui::SpriteDescription sprite = ui::parseSprite(R"({"size": [64, 32], "shapes": [
        {"shape": "rectangle", "max": [0.5, 1], "color": "#FF0000"},
        {"shape": "circle", "center": [0.5, 0.5], "radius": 0.25, "color": [0, 0, 1, 0.5]}]})",
                                                         "test.json");
    const ui::SpritePixels p = ui::rasterizeSprite(sprite);
    ASSERT_EQ(p.size, glm::ivec2(64, 32));
    const platform::Color left = p.at(2, 16), right = p.at(60, 2), middle = p.at(31, 16), edge = p.at(37, 21);
    EXPECT_EQ(left, (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(right.a, 0.0f);
    // Half-transparent blue over red, premultiplied.
    EXPECT_NEAR(middle.r, 0.5f, 0.01f);
    // Blue at alpha 0.5 adds 0.5 blue and keeps 1 - 0.5 of the red beneath, so alpha comes to 0.5
    // + 0.5 * 1 = 1.
    EXPECT_NEAR(middle.b, 0.5f, 0.01f);
    EXPECT_NEAR(middle.a, 1.0f, 0.01f);
    // Lengths are fractions of the shorter side: the circle's radius is 8 pixels, and pixel (37, 21) lies
    // across its edge.
    EXPECT_GT(edge.a, 0.1f);
    // The pixel's middle is 5.5 right and 5.5 down from the centre, about 7.8 of the radius of 8,
    // and right of the red. Full coverage would give the circle's own alpha of 0.5, so a value
    // below 0.45 shows a partly covered pixel.
    EXPECT_LT(edge.a, 0.45f);
}

TEST(Sprites, MistakesNameTheFileTheShapeAndTheField) {
    // Messages are matched as substrings, so some rows leave out the file name or the end. The two
    // huge radii fail at different stages: 1e39 fits a double but not a float, while 1e999
    // overflows when the JSON number is read. A slice of 9 takes 18 of the 16 pixels from both
    // sides together.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"shapes": [{"shape": "blob"}]})", "bad.json: shapes[0].shape: unknown shape \"blob\""},
        {R"({"shapes": [{"shape": "circle"}, {"shape": "ring", "radius": "big"}]})",
         "bad.json: shapes[1].radius: expected a number"},
        {R"({"shapes": [{"shape": "circle", "color": "#12345"}]})",
         "bad.json: shapes[0].color: expected \"#RRGGBB\""},
        {R"({"shapes": [{"shape": "circle", "points": []}]})",
         "bad.json: shapes[0].points: not a field of a circle"},
        {R"({"shapes": [{"shape": "triangle", "points": [[0, 0], [1, 1]]}]})", "a triangle has three points"},
        {R"({"shapes": [{"shape": "star", "tips": 2}]})",
         "shapes[0].tips: expected a whole number from 3 to 64, got 2"},
        {R"({"shapes": [{"shape": "star", "tips": 1500000000}]})",
         "shapes[0].tips: expected a whole number from 3 to 64"},
        {R"({"size": [16, 16], "slice": 1200000000, "shapes": []})",
         "bad.json: slice: expected a whole number from 0 to 1024"},
        {R"({"shapes": [{"shape": "circle", "radius": 1e39}]})", "shapes[0].radius: 1e+39 is out of range"},
        {R"({"shapes": [{"shape": "circle", "radius": 1e999}]})",
         "bad.json: shapes[0].radius: number overflow parsing '1e999'"},
        {R"({"shapes": [], "shapes": []})", "bad.json: shapes: duplicate key \"shapes\""},
        {R"({"size": [16, 16], "slice": 9, "shapes": []})", "bad.json: slice: must leave the middle"},
        {R"({"size": [0, 16], "shapes": []})", "bad.json: size: expected whole numbers"},
        {R"({"shape": []})", "bad.json: shapes: a sprite file is an object with a \"shapes\" array"},
        {R"({"shapes": [})", "bad.json: line 1, column 13: syntax error"},
    };
    for (const auto& c : cases) {
        // A text that is accepted is recorded as a failure without ending the loop, so the
        // remaining rows still run. An exception of another type is not caught here and fails the
        // test.
        try {
            ui::parseSprite(c.json, "bad.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const platform::ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.json;
        }
    }
}

TEST(Sprites, AMissingOrBrokenSpriteIsSkippedNotFatal) {
    testing_support::TempFolder content;
    testing_support::writeFile(content.path() / "broken.json",
                               R"({"shapes": [{"shape": "circle", "radius": -1}]})");
    testing_support::writeFile(content.path() / "dot.json", R"({"shapes": [{"shape": "circle"}]})");
    ui::SpriteLibrary library(content.path());
    EXPECT_EQ(library.find("nothing"), nullptr);
    // The negative radius makes the parser refuse the file, and find turns that into null just as
    // it does for a name with no file.
    EXPECT_EQ(library.find("broken"), nullptr);
    EXPECT_EQ(library.find("../sprites/dot"), nullptr) << "sprite names stay inside the folder";
    ASSERT_NE(library.find("dot"), nullptr);
    EXPECT_EQ(library.find("dot"), library.find("dot")) << "read once";
    // ElementsAre demands exactly one message, so dot.json must add none.
    EXPECT_THAT(ui::checkSpriteFolder(content.path()),
                ::testing::ElementsAre("sprites/broken.json: shapes[0].radius: must be above 0"));
}

} // namespace
