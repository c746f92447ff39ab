// Models under content/models: parts placed and painted as the file says, and every mistake reported with
// the file, the part and the key.
#include "../core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/render/FrameView.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/RenderWorld.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using platform::Color;
using ::testing::HasSubstr;

// Writes model and scene files into the test's own content folder and turns a failed load into
// text. The tests here write their files before they call start().
class ModelFileTest : public testing_support::EngineTest {
  protected:
    void model(const std::string& name, const std::string& json) {
        testing_support::writeFile(content_.path() / "models" / (name + ".json"), json);
    }
    // A scene with one renderer of that mesh, with those materials.
    void sceneWith(const std::string& sceneName, const std::string& mesh,
                   const std::string& materials = "[]") {
        // Both arguments are pasted in as they are: the mesh name goes between quotes without
        // escaping, and the materials must already be a JSON array.
        scene(sceneName, R"({"objects": [
          {"name": "Eye", "position": [0, 1, -8], "components": [{"type": "Camera"}]},
          {"name": "Tank", "position": [0, 0, 0], "components": [{"type": "MeshRenderer",
             "fields": {"mesh": ")" +
                             mesh + R"(", "materials": )" + materials + R"(}}]}
        ]})");
    }
    // Catches content errors alone, so another kind of exception still fails the test. The text
    // for a successful load matches none of the expected messages, so a mistake that slips through
    // shows up in the failed check.
    std::string loadError(const std::string& sceneName) {
        try {
            engine().loadSceneNow(sceneName);
        } catch (const platform::ContentError& e) {
            return e.what();
        }
        return "(loaded without an error)";
    }
};

// Two of the cases look alike but fail at different stages. 1e999 is too big for a double, so the
// JSON parser rejects it and the message has just the path to the number. 1e39 fits a double but
// not a float, whose limit is about 3.4e38, so it is refused later, when the part is read. The
// slot 4294967296 is 2 to the power 32, which would turn into 0 if cut to 32 bits before the range
// check.
TEST_F(ModelFileTest, MistakesNameTheSceneTheModelFileThePartAndTheKey) {
    const std::string hull = R"({"name": "hull", "mesh": "box"})";
    struct Case {
        std::string file, expected;
    };
    // The file names in the expected texts come from each case's place in this list, so new cases
    // belong at the end; one put in the middle would shift the numbers of those after it.
    const std::vector<Case> cases = {
        {R"({"parts": [)", "content/models/Bad0.json: line 1"},
        {R"({"pieces": []})", "content/models/Bad1.json: a model file is an object with a \"parts\" array"},
        {R"({"parts": []})", "content/models/Bad2.json: parts: a model needs at least one part"},
        {R"({"parts": [)" + hull + R"(, {"name": "turret", "mesh": "cube"}]})",
         "content/models/Bad3.json: parts[1] \"turret\": mesh: unknown primitive \"cube\""},
        {R"({"parts": [{"mesh": "box"}]})",
         "content/models/Bad4.json: parts[0]: name: every part needs a name"},
        {R"({"parts": [{"name": "hull", "mesh": "box", "color": "red"}]})",
         "content/models/Bad5.json: parts[0] \"hull\": color: expected \"#rrggbb\""},
        {R"({"parts": [{"name": "hull", "mesh": "box", "position": [1, 2]}]})",
         "content/models/Bad6.json: parts[0] \"hull\": position: expected [x, y, z]"},
        {R"({"parts": [{"name": "hull", "mesh": "box", "colour": "#ff0000"}]})",
         "content/models/Bad7.json: parts[0] \"hull\": colour: unknown part key"},
        {R"({"parts": [{"name": "hull", "mesh": "box", "material": -1}]})",
         "content/models/Bad8.json: parts[0] \"hull\": material: expected a material slot"},
        {R"({"parts": [{"name": "hull", "mesh": "box", "texture": "plaid"}]})",
         "content/models/Bad9.json: parts[0] \"hull\": texture: unknown pattern \"plaid\""},
        {R"({"parts": [{"name": "hull", "mesh": "box", "scale": [1, 1e999, 1]}]})",
         "content/models/Bad10.json: parts[0].scale[1]: number overflow parsing '1e999'"},
        {R"({"parts": [{"name": "hull", "mesh": "box", "scale": [1, 1e39, 1]}]})",
         "content/models/Bad11.json: parts[0] \"hull\": scale: 1e+39 is out of range"},
        {R"({"parts": [{"name": "hull", "mesh": "box", "scale": [1, 0, 1]}]})",
         "content/models/Bad12.json: parts[0] \"hull\": scale: every axis must be above 0"},
        {R"({"parts": [{"name": "hull", "mesh": "box", "material": 4294967296}]})",
         "content/models/Bad13.json: parts[0] \"hull\": material: expected a material slot (a whole number "
         "from 0 to 255)"},
        {R"({"parts": [)" + hull + ", " + hull + "]}",
         "content/models/Bad14.json: parts[1] \"hull\": name: another part has this name"},
        {R"({"parts": [{"name": "", "mesh": "box"}]})",
         "content/models/Bad15.json: parts[0] \"\": name: a part name must not be empty"},
        {R"({"parts": [{"name": "a", "name": "b", "mesh": "box"}]})",
         "content/models/Bad16.json: parts[0].name: duplicate key"},
    };
    // Each bad model gets a scene of its own, so one mistake cannot hide another.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string name = "Bad" + std::to_string(i);
        model(name, cases[i].file);
        sceneWith("Uses" + std::to_string(i), name);
    }
    // One engine serves the whole list, so a failed load must leave it able to try the next scene.
    start();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].file);
        const std::string error = loadError("Uses" + std::to_string(i));
        // The message has two halves, checked apart: where the scene names the model, then what is
        // wrong inside the model file.
        EXPECT_THAT(error, HasSubstr("content/scenes/Uses" + std::to_string(i) +
                                     ".json: /Tank: MeshRenderer.mesh: "));
        EXPECT_THAT(error, HasSubstr(cases[i].expected));
    }
}

TEST_F(ModelFileTest, ScenesNamingNoUsableMeshOrPatternDoNotLoad) {
    sceneWith("Unknown", "Cube");
    sceneWith("Empty", "");
    // The mesh is a valid primitive here, so the material's pattern is the one thing that can stop
    // the load.
    sceneWith("Pattern", "box", R"([{"texture": "plaid"}])");
    start();
    EXPECT_THAT(loadError("Unknown"),
                HasSubstr("/Tank: MeshRenderer.mesh: no primitive or model named \"Cube\""));
    EXPECT_THAT(loadError("Empty"), HasSubstr("/Tank: MeshRenderer.mesh: names no mesh"));
    EXPECT_THAT(loadError("Pattern"),
                HasSubstr("/Tank: MeshRenderer.materials: [0].texture: unknown pattern \"plaid\""));
}

TEST_F(ModelFileTest, PartsWearTheirSlotOfTheRenderersMaterialsOrTheirOwnLook) {
    model("Tank", R"({"parts": [
      {"name": "hull", "mesh": "box", "position": [0, 1, 0], "scale": [2, 1, 3], "material": 0},
      {"name": "track", "mesh": "box", "position": [1, 0.5, 0], "color": "#808080", "texture": "tracks", "material": 1},
      {"name": "lamp", "mesh": "sphere", "position": [0, 2, 1.5], "color": "#ffff00"}
    ]})");
    // One material for three parts covers three cases: the hull's slot 0 is filled, the track's
    // slot 1 is missing, and the lamp names no slot.
    sceneWith("Yard", "Tank", R"([{"name": "Paint", "color": "#ff0000"}])");
    start().loadSceneNow("Yard");
    frames(1);

    // Finds an item by where its world matrix puts it, with a small tolerance for rounding, or
    // gives null. The pointer leads into the view's own list, so it is good only until that list
    // changes.
    auto partAt = [](const platform::FrameView& view, glm::vec3 p) -> const platform::DrawItem* {
        for (const auto& item : view.opaque)
            if (glm::length(glm::vec3(item.world[3]) - p) < 1e-4f) return &item;
        return nullptr;
    };
    platform::FrameView view;
    platform::RenderWorld::current().collect(1.5f, view);
    ASSERT_EQ(view.opaque.size(), 3u);
    const auto* hull = partAt(view, {0, 1, 0});
    const auto* track = partAt(view, {1, 0.5f, 0});
    const auto* lamp = partAt(view, {0, 2, 1.5f});
    ASSERT_TRUE(hull && track && lamp);
    EXPECT_EQ(hull->color, (Color{1, 0, 0, 1}));
    // The third column is the part's z axis, and its length is the z scale of 3, as the object
    // itself is not scaled.
    EXPECT_FLOAT_EQ(glm::length(glm::vec3(hull->world[2])), 3.0f); // the part's own scale
    // Slot 1 is missing from a one-material set: the track keeps its own look (with a warning).
    EXPECT_NEAR(track->color.r, 128 / 255.0f, 1e-5f);
    EXPECT_EQ(track->texture, platform::TextureKind::Tracks);
    EXPECT_EQ(lamp->color, (Color{1, 1, 0, 1}));

    // A second material repaints the track over its own grey; the lamp never changes.
    auto& renderer = *engine().findPath("/Tank")->getComponent<platform::MeshRenderer>();
    // Slot 0 turns from red to blue, and slot 1 now exists, with a texture offset of 0.3 in x.
    renderer.setMaterials(
        {{"Paint", {0, 0, 1, 1}, "", {0, 0}, {1, 1}}, {"Tread", {0.5f, 1, 1, 1}, "", {0.3f, 0}, {1, 1}}});
    // The parts move along with the object, so the lamp goes from z 1.5 to 3.5. No frame runs
    // before the next collect, which must therefore pick up the new place and materials by itself.
    engine().findPath("/Tank")->setPosition({0, 0, 2});
    // The view is used again, so it is emptied first, and the three pointers have to be looked up
    // anew.
    view.clear();
    platform::RenderWorld::current().collect(1.5f, view);
    hull = partAt(view, {0, 1, 2});
    track = partAt(view, {1, 0.5f, 2});
    lamp = partAt(view, {0, 2, 3.5f});
    ASSERT_TRUE(hull && track && lamp);
    EXPECT_EQ(hull->color, (Color{0, 0, 1, 1}));
    // The material's colour multiplies the part's own: red is 0.5 times 128/255, about 0.251, and
    // green is 1 times 128/255, about 0.502.
    EXPECT_NEAR(track->color.r, 0.5f * 128 / 255.0f, 1e-5f);
    EXPECT_NEAR(track->color.g, 128 / 255.0f, 1e-5f);
    EXPECT_EQ(track->texture, platform::TextureKind::Tracks); // the material names no pattern of its own
    EXPECT_EQ(track->uvOffset, glm::vec2(0.3f, 0));
    EXPECT_EQ(lamp->color, (Color{1, 1, 0, 1}));
}

// Parses the files directly, without an engine or a scene, so a model that no scene uses is
// checked too.
TEST(ShippedModels, EveryModelInTheGamesContentLoads) {
    const auto folder = std::filesystem::path(STAGSHIFT_SOURCE_CONTENT_DIR) / "models";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path());
        const platform::Model m = platform::parseModel(nlohmann::json::parse(in), entry.path().string());
        EXPECT_FALSE(m.parts.empty());
        ++count;
    }
    // Without this, a folder holding no models would pass with nothing checked.
    EXPECT_GT(count, 0);
}

} // namespace
