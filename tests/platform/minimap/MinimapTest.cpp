// The minimap's layout (which markers show, where on the disc) and the pictures it hands the canvas.
#include "../core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/minimap/MinimapController.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Sprite.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>

namespace {

using platform::MinimapController;
using platform::MinimapLayout;
using platform::MinimapMarker;
using ::testing::HasSubstr;

// A marked object at (x, z) on the ground, with extra marker fields.
std::string marked(const std::string& name, float x, float z, const std::string& fields = "") {
    // The fields text goes into the JSON as it stands, so it must be "key": value pairs separated
    // by commas, without the outer braces. Left empty, it gives an empty fields object.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           R"(], "components": [{"type": "MinimapMarker", "fields": {)" + fields + "}}]}";
}

// Builds a scene with one minimap from JSON pieces and reads the result back through the
// controller's layout, by object name.
class MinimapTest : public testing_support::EngineTest {
  protected:
    // A 200 x 200 map in the top-left corner over a 10 m range, centred on /Robot; /Car stands 100 m east.
    void play(const std::string& markers, const std::string& controllerFields = "",
              const std::string& player = R"("/Robot")") {
        // The pieces are joined as raw text, so their form matters: controllerFields follows the
        // player value and must start with a comma, player is a whole JSON value (quotes included,
        // or null), and markers needs no leading comma because one is added when it is not empty.
        scene("Play", R"({"objects": [
          {"name": "Robot", "components": [{"type": "MinimapMarker"}]},
          {"name": "Car", "position": [100, 0, 0]},
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Map", "components": [
              {"type": "RectPlacement", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                "size": [200, 200]}},
              {"type": "MinimapController", "fields": {"range": 10, "player": )" +
                          player + controllerFields + R"(}}]}]})" + (markers.empty() ? "" : ", " + markers) +
                          "]}");
        start().loadSceneNow("Play");
        frames(1);
    }
    MinimapController& map() { return *object("/UI/Map").getComponent<MinimapController>(); }
    platform::SceneObject& object(const std::string& path) {
        platform::SceneObject* o = engine().findPath(path);
        // A wrong path fails the test with its name instead of going on with a null pointer.
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Marker positions on the disc by object name; pinned ones get a "*" after the name.
    std::map<std::string, glm::vec2> shown() {
        // The map sorts by name, so expected lists are written in alphabetical order. Two markers
        // on objects of the same name would fall into one entry, so tests give their objects
        // different names.
        std::map<std::string, glm::vec2> out;
        for (const auto& blip : map().layout().markers)
            out[blip.marker->object().name() + (blip.pinned ? "*" : "")] = blip.at;
        return out;
    }
};

// Compares the x and y of any vector within 0.0001. It serves both disc positions, where 1 is the
// rim and y grows downwards, and window pixels.
MATCHER_P2(Near, x, y, "") {
    return std::abs(arg.x - x) < 1e-4f && std::abs(arg.y - y) < 1e-4f;
}

TEST_F(MinimapTest, MarkersSitAtTheirGroundOffsetAndThoseBeyondTheRangeArePinnedOrLeftOff) {
    play(marked("East", 3, 0) + "," + marked("North", 0, 4) + "," + marked("Rim", 6, 8) + "," +
         marked("FarPinned", 0, -30, R"("pinToRim": true)") + "," + marked("FarLeftOff", 30, 0) + "," +
         R"({"name": "High", "position": [0, 50, 2], "components": [{"type": "MinimapMarker"}]})");
    // With a range of 10, East at 3 m lands at 0.3 and North at 4 m at -0.4. Rim at (6, 8) is
    // exactly 10 m away and still shows unpinned. FarPinned, 30 m south, is pulled in to (0, 1),
    // while FarLeftOff at the same distance is missing. High counts as 2 m away despite its height
    // of 50.
    const auto markers = shown();
    // East is to the right, north (+Z) up the screen, height does not count; /Robot's own marker is
    // the arrow.
    EXPECT_THAT(markers, ::testing::ElementsAre(::testing::Pair("East", Near(0.3f, 0.0f)),
                                                ::testing::Pair("FarPinned*", Near(0.0f, 1.0f)),
                                                ::testing::Pair("High", Near(0.0f, -0.2f)),
                                                ::testing::Pair("North", Near(0.0f, -0.4f)),
                                                ::testing::Pair("Rim", Near(0.6f, -0.8f))));
    EXPECT_EQ(map().drawnMarkers(), 5);
}

TEST_F(MinimapTest, TurningWithThePlayerPutsItsHeadingUp) {
    struct Case {
        float yaw;
        glm::vec2 eastAt;
    };
    // East stands 5 m away, half the range. At yaw 90 the player faces east, so the marker moves
    // to the top at (0, -0.5); at 180 it is on the left, and at -90 at the bottom.
    for (const Case& c : {Case{0, {0.5f, 0.0f}}, Case{90, {0.0f, -0.5f}}, Case{180, {-0.5f, 0.0f}},
                          Case{-90, {0.0f, 0.5f}}}) {
        SCOPED_TRACE(c.yaw);
        play(marked("East", 5, 0), R"(, "rotateWithPlayer": true)");
        object("/Robot").setEulerAngles({0, c.yaw, 0});
        // The layout is worked out from the current yaw when asked, so no frame is needed after
        // turning the robot.
        MinimapLayout layout = map().layout();
        ASSERT_EQ(layout.markers.size(), 1u);
        EXPECT_THAT(layout.markers[0].at, Near(c.eastAt.x, c.eastAt.y));
        EXPECT_FLOAT_EQ(layout.playerAngle, 0.0f) << "the arrow points up";

        // Fixed north: the markers stay, the arrow turns clockwise with the yaw.
        map().rotateWithPlayer = false;
        layout = map().layout();
        EXPECT_THAT(layout.markers[0].at, Near(0.5f, 0.0f));
        // Angles a whole turn apart mean the same arrow, so the difference is reduced first: 270
        // degrees against -90 leaves 0.
        EXPECT_NEAR(std::remainder(layout.playerAngle - glm::radians(c.yaw), glm::two_pi<float>()), 0.0f,
                    1e-4f);
        // The next case calls start() again, so this engine has to go first.
        engine_.reset();
    }
}

// Turned with the view: what lies ahead on the screen is up the map whichever way the player faces, and
// the arrow shows the player's heading within it. Without a camera on, the player's heading is up.
TEST_F(MinimapTest, TurningWithTheViewPutsTheCamerasHeadingUp) {
    struct Case {
        const char* what;
        float cameraYaw, playerYaw;
        glm::vec2 eastAt;
        float arrow; // degrees clockwise from up
    };
    for (const Case& c :
         {Case{"both look north", 0, 0, {0.5f, 0.0f}, 0},
          Case{"the player walks towards the camera", 0, 180, {0.5f, 0.0f}, 180},
          Case{"the camera looks east, the player north", 90, 0, {0.0f, -0.5f}, -90},
          Case{"looking down from above and south-west", 225, 45, {-0.3536f, 0.3536f}, 180}}) {
        SCOPED_TRACE(c.what);
        play(marked("East", 5, 0) +
                 R"(, {"name": "View", "position": [0, 10, 0], "components": [{"type": "Camera"}]})",
             R"(, "rotateWithView": true, "rotateWithPlayer": true)");
        object("/View").setEulerAngles({c.what[0] == 'l' ? 60.0f : 10.0f, c.cameraYaw, 0});
        object("/Robot").setEulerAngles({0, c.playerYaw, 0});
        const MinimapLayout layout = map().layout();
        ASSERT_EQ(layout.markers.size(), 1u);
        EXPECT_THAT(layout.markers[0].at, Near(c.eastAt.x, c.eastAt.y));
        EXPECT_NEAR(std::remainder(layout.playerAngle - glm::radians(c.arrow), glm::two_pi<float>()), 0.0f,
                    1e-4f);
        engine_.reset();
    }
    play(marked("East", 5, 0), R"(, "rotateWithView": true)");
    object("/Robot").setEulerAngles({0, 90, 0});
    EXPECT_THAT(map().layout().markers.at(0).at, Near(0.0f, -0.5f)) << "no camera: the player's heading up";
}

TEST_F(MinimapTest, MarkersComeAndGoWithShownEnabledVisibleAndDestroyed) {
    play(marked("A", 1, 0) + "," + marked("B", 2, 0) + "," + marked("C", 3, 0) + "," +
         marked("Hidden", 4, 0, R"("shown": false)"));
    EXPECT_EQ(map().drawnMarkers(), 3) << "a marker with shown false is not drawn";

    // Four ways to change the set, one for each marker: Hidden is switched on, A's marker is
    // removed, B's object is deactivated and C's is destroyed. That leaves Hidden alone.
    object("/Hidden").getComponent<MinimapMarker>()->callOperation("Show", {true});
    object("/A").getComponent<MinimapMarker>()->callOperation("Remove");
    object("/B").setActive(false);
    engine().destroy(object("/C"));
    frames(1);
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().count("Hidden"), 1u);

    // Back on when enabled or shown again, and added once however often.
    object("/A").getComponent<MinimapMarker>()->setEnabled(true);
    object("/B").setActive(true);
    object("/B").setActive(false);
    object("/B").setActive(true);
    // Hidden, A and B. Had B been added again on its second activation, the count would be 4.
    EXPECT_EQ(map().drawnMarkers(), 3);
}

TEST_F(MinimapTest, RepointingThePlayerMovesTheCentre) {
    play(marked("NearCar", 103, 0) + "," + marked("NearRobot", -1, 0));
    EXPECT_EQ(shown().count("NearCar"), 0u);
    // The centre moves from x = 0 to x = 100, so NearCar at 103 goes from 103 m away to 3 m, which
    // is 0.3 of the range. NearRobot, now 101 m away, drops out.
    map().callOperation("setPlayer", {platform::ObjectRef(&object("/Car"))});
    EXPECT_THAT(shown(), ::testing::ElementsAre(::testing::Pair("NearCar", Near(0.3f, 0.0f))))
        << "the robot's own marker, 100 m away, shows now, but beyond the range";

    // Moving the player moves the map under it.
    object("/Car").setPosition({104, 0, 0});
    // 103 - 104 = -1 m, so the marker is now just left of the centre.
    EXPECT_THAT(shown().at("NearCar"), Near(-0.1f, 0.0f));
}

TEST_F(MinimapTest, WithoutAPlayerNothingIsDrawn) {
    play(marked("A", 1, 0), "", "null");
    std::vector<platform::ui::CanvasPicture> pictures;
    map().pictures({{0, 0}, {200, 200}}, glm::vec2(1.0f), pictures);
    EXPECT_TRUE(pictures.empty());
    EXPECT_FALSE(map().layout().drawn);

    // A player that is destroyed leaves the map empty too.
    map().setPlayer(&object("/Robot"));
    EXPECT_TRUE(map().layout().drawn);
    engine().destroy(object("/Robot"));
    frames(2);
    EXPECT_FALSE(map().layout().drawn);
    EXPECT_EQ(map().drawnMarkers(), 0);
}

TEST_F(MinimapTest, PicturesPlaceTheDiscMarkersArrowAndFrameInWindowPixels) {
    play(marked("East", 5, 0, R"("color": [0, 1, 0, 1], "size": 10, "sprite": "square")") + "," +
             marked("FarSouth", 0, -40, R"("pinToRim": true, "size": 20, "sprite": "flag")"),
         R"(, "playerSize": 30, "rimInset": 5)");
    object("/Robot").setEulerAngles({0, 90, 0});
    std::vector<platform::ui::CanvasPicture> p;
    // A 300 x 200 widget at twice the canvas scale: the disc is the 200-pixel circle in its middle.
    map().pictures({{100, 50}, {400, 250}}, glm::vec2(2.0f), p);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].sprite, "minimap_disc");
    EXPECT_THAT(p[0].centre, Near(250.0f, 150.0f));
    EXPECT_THAT(p[0].size, Near(200.0f, 200.0f));

    EXPECT_EQ(p[1].sprite, "") << "a square is a plain rectangle";
    EXPECT_THAT(p[1].centre, Near(300.0f, 150.0f)) << "half the range east: half the radius right";
    EXPECT_THAT(p[1].size, Near(20.0f, 20.0f));
    EXPECT_EQ(p[1].color, (platform::Color{0, 1, 0, 1}));

    EXPECT_EQ(p[2].sprite, "flag");
    EXPECT_THAT(p[2].size, Near(32.0f, 32.0f)) << "on the rim a marker is drawn at 0.8 of its size";
    EXPECT_THAT(p[2].centre, Near(250.0f, 224.0f))
        << "whole inside the frame: 100 pixels less 10 of frame and half of 32";

    EXPECT_EQ(p[3].sprite, "minimap_arrow");
    EXPECT_THAT(p[3].size, Near(60.0f, 60.0f));
    EXPECT_NEAR(p[3].angle, glm::half_pi<float>(), 1e-4f);
    EXPECT_EQ(p[4].sprite, "minimap_frame") << "the frame goes over everything";
}

// A marker far away is held on the rim in the direction it lies in, on a fixed map and on one that turns
// with the player, wherever the player stands; in window pixels it touches the frame from inside.
TEST_F(MinimapTest, AFarMarkerIsPinnedToTheRimInItsDirection) {
    struct Case {
        const char* what;
        glm::vec2 robotAt; // (x, z)
        float yaw;
        bool turning;
        glm::vec2 farAt;   // (x, z)
        float screenAngle; // degrees clockwise from up
    };
    const Case cases[] = {
        {"north-east, map fixed", {0, 0}, 0, false, {300, 300}, 45},
        {"north-east, player facing it", {0, 0}, 45, true, {300, 300}, 0},
        {"north-east, player facing east", {0, 0}, 90, true, {300, 300}, -45},
        {"south-west, player facing north", {0, 0}, 0, true, {-40, -40}, -135},
        {"west of a player far from the origin", {500, -200}, 180, true, {400, -200}, 90},
        {"just past the range, south", {0, 0}, 0, false, {0, -10.01f}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(marked("Far", c.farAt.x, c.farAt.y, R"("pinToRim": true, "size": 10)"),
             c.turning ? R"(, "rotateWithPlayer": true, "rimInset": 5)" : R"(, "rimInset": 5)");
        object("/Robot").setPosition({c.robotAt.x, 0, c.robotAt.y});
        object("/Robot").setEulerAngles({0, c.yaw, 0});
        const float a = glm::radians(c.screenAngle);
        const glm::vec2 direction{std::sin(a), -std::cos(a)}; // canvas y grows downwards
        EXPECT_THAT(shown().at("Far*"), Near(direction.x, direction.y));

        std::vector<platform::ui::CanvasPicture> p;
        map().pictures({{0, 0}, {200, 200}}, glm::vec2(1.0f), p);
        ASSERT_EQ(p.size(), 4u);
        // 100 pixels of radius, less 5 of frame and half of the marker's 8 (0.8 of 10).
        const glm::vec2 expected = glm::vec2(100.0f) + direction * 91.0f;
        EXPECT_THAT(p[1].centre, Near(expected.x, expected.y));
        engine_.reset();
    }
}

TEST_F(MinimapTest, HigherDrawOrdersKeepTheRimAndLowerOnesInTheirWayStepInside) {
    play(marked("Goal", 0, 50, R"("pinToRim": true, "drawOrder": 2, "sprite": "star")") + "," +
         marked("Opponent1", 0, 30, R"("pinToRim": true)") + "," +
         marked("Giver", 0, 40, R"("pinToRim": true, "drawOrder": 1, "sprite": "diamond")") + "," +
         marked("Opponent2", 0, 20, R"("pinToRim": true)"));
    std::vector<std::string> order;
    for (const auto& blip : map().layout().markers)
        order.push_back(blip.marker->object().name());
    EXPECT_THAT(order, ::testing::ElementsAre("Opponent1", "Opponent2", "Giver", "Goal"));
    std::vector<platform::ui::CanvasPicture> p;
    map().pictures({{0, 0}, {200, 200}}, glm::vec2(1.0f), p);
    ASSERT_EQ(p.size(), 7u);
    EXPECT_EQ(p[3].sprite, "minimap_diamond");
    EXPECT_EQ(p[4].sprite, "minimap_star") << "painted last of the markers: on top";
    // All four lie due north, beyond the range. The goal keeps the rim (100 pixels of radius, less 12 of
    // frame and half of its 11.2); the giver steps in past it, the opponents past the giver, one on the
    // other.
    EXPECT_THAT(p[4].centre, Near(100.0f, 17.6f));
    EXPECT_THAT(p[3].centre, Near(100.0f, 29.3f));
    EXPECT_THAT(p[1].centre, Near(100.0f, 41.0f));
    EXPECT_THAT(p[2].centre, Near(100.0f, 41.0f));

    // The giver due east keeps the rim there; the opponents step in past the goal alone.
    object("/Giver").setPosition({40, 0, 0});
    p.clear();
    map().pictures({{0, 0}, {200, 200}}, glm::vec2(1.0f), p);
    EXPECT_THAT(p[3].centre, Near(182.4f, 100.0f));
    EXPECT_THAT(p[1].centre, Near(100.0f, 29.3f));
}

// Each built-in shape is a shipped sprite, outlined in black with a white inside that takes the marker's
// colour, so the kinds of marker stay apart on any map colour.
TEST_F(MinimapTest, TheBuiltInShapesAreOutlinedSpritesThatTakeTheMarkersColour) {
    platform::ui::SpriteLibrary sprites(std::filesystem::path(STAGSHIFT_SOURCE_CONTENT_DIR) / "sprites");
    for (const auto& [shape, file] :
         std::vector<std::pair<std::string, std::string>>{{"dot", "minimap_dot"},
                                                          {"arrow", "minimap_arrow"},
                                                          {"diamond", "minimap_diamond"},
                                                          {"star", "minimap_star"},
                                                          {"ring", "minimap_ring"},
                                                          {"cage", "minimap_cage"}}) {
        SCOPED_TRACE(shape);
        MinimapMarker marker;
        marker.sprite = shape;
        EXPECT_EQ(marker.spriteName(), file);
        const platform::ui::SpriteDescription* sprite = sprites.find(file);
        ASSERT_NE(sprite, nullptr);
        const platform::ui::SpritePixels pixels = platform::ui::rasterizeSprite(*sprite);
        int dark = 0, white = 0;
        for (int y = 0; y < pixels.size.y; ++y)
            for (int x = 0; x < pixels.size.x; ++x) {
                const platform::Color c = pixels.at(x, y);
                if (c.a > 0.99f && c.r < 0.15f) ++dark;
                if (c.a > 0.99f && c.r > 0.99f && c.g > 0.99f && c.b > 0.99f) ++white;
            }
        EXPECT_GT(dark, pixels.size.x) << "an outline";
        EXPECT_GT(white, pixels.size.x) << "a white inside to tint";
    }
    MinimapMarker plain;
    plain.sprite = "square";
    EXPECT_EQ(plain.spriteName(), "") << "a plain square, no sprite";
    plain.sprite = "flag";
    EXPECT_EQ(plain.spriteName(), "flag") << "any other name is a sprite of its own";
}

// The HUD instances content/templates/Minimap.json and the form switcher gives it the player.
TEST_F(MinimapTest, TheShippedTemplateSitsInTheTopRightCornerAndDrawsOnceGivenAPlayer) {
    // The real template is copied into the test's content before the engine starts, so a change to
    // the shipped file is tested here too.
    std::filesystem::create_directories(content_.path() / "templates");
    std::filesystem::copy_file(std::filesystem::path(STAGSHIFT_SOURCE_CONTENT_DIR) / "templates" /
                                   "Minimap.json",
                               content_.path() / "templates" / "Minimap.json");
    scene("Hud", R"({"objects": [{"name": "Robot"}, )" + marked("Coin", 0, 5) + R"(,
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Map", "template": "Minimap"}]}]})");
    start().loadSceneNow("Hud");
    frames(1);
    const platform::SceneObject& widget = object("/Canvas/Map");
    const auto rect = platform::ui::screenRect(widget);
    // The rectangle is optional, and the lines below dereference it, so the test has to stop here
    // when there is none.
    ASSERT_TRUE(rect);
    // The window's middle is (640, 360) and y grows downwards: the whole widget must lie right of
    // and above it.
    EXPECT_GT(rect->min.x, 640.0f);
    EXPECT_LT(rect->max.y, 360.0f);
    EXPECT_NEAR(rect->size().x, rect->size().y, 1e-3f) << "a square holds the disc whole";

    auto& controller = *widget.getComponent<MinimapController>();
    EXPECT_FALSE(controller.layout().drawn);
    controller.setPlayer(&object("/Robot"));
    std::vector<platform::ui::CanvasPicture> p;
    controller.pictures(*rect, glm::vec2(1.0f), p);
    // This robot has no marker of its own, so the coin is the one marker picture.
    ASSERT_EQ(p.size(), 4u) << "disc, coin, arrow, frame";
    EXPECT_LT(p[1].centre.y, p[0].centre.y) << "the coin, north of the robot, above the centre";
}

TEST_F(MinimapTest, ContentWithABadRangeOrSizeIsRefusedNamingTheField) {
    for (const auto& [json, message] :
         {std::pair{std::string(R"({"type": "MinimapController", "fields": {"range": 0}})"),
                    "/Bad: MinimapController.range: must be above 0"},
          std::pair{std::string(R"({"type": "MinimapController", "fields": {"pinnedScale": -0.5}})"),
                    "/Bad: MinimapController.pinnedScale: must be 0 or more"},
          std::pair{std::string(R"({"type": "MinimapMarker", "fields": {"size": -1}})"),
                    "/Bad: MinimapMarker.size: must be 0 or more"}}) {
        scene("Broken", R"({"objects": [{"name": "Bad", "components": [)" + json + "]}]}");
        start();
        try {
            engine().loadSceneNow("Broken");
            ADD_FAILURE() << "loaded " << json;
        } catch (const platform::ContentError& e) {
            EXPECT_THAT(e.what(), HasSubstr(message));
        }
        engine_.reset();
    }
}

} // namespace
