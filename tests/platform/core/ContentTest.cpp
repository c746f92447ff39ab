#include "EngineFixture.h"
#include "TestComponents.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

using testing_support::Recorder;

namespace {

class ContentTest : public testing_support::EngineTest {};

TEST_F(ContentTest, FieldsReferencesAndBindingsLoadAndRun) {
    scene("Menu", R"({"objects": [
      {"name": "Target", "position": [1, 2, 3], "rotation": [0, 90, 0], "tag": "point", "layer": 5,
       "components": [{"type": "Recorder", "fields": {"label": "t"}}]},
      {"name": "Canvas", "children": [
        {"name": "Play", "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "/Target", "component": "Recorder", "operation": "Hit", "args": [4]}]}}]},
        {"name": "Volume", "components": [{"type": "Slider", "fields": {"maximum": 10, "wholeNumbers": true,
            "onValueChanged": [{"target": "/Target", "component": "Recorder", "operation": "Hit"}]}}]},
        {"name": "Bar", "components": [{"type": "Image", "fields": {"fillAmount": 3.5, "color": "#ff000080"}}]}
      ]}
    ]})");
    start().loadSceneNow("Menu");
    auto* target = engine().findPath("/Target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->tag(), "point");
    EXPECT_EQ(target->layer(), 5);
    EXPECT_NEAR(target->eulerAngles().y, 90.0f, 1e-3);
    EXPECT_NEAR(target->forward().x, 1.0f, 1e-5) << "a quarter turn about Y faces +X";

    auto* recorder = target->getComponent<Recorder>();
    ASSERT_TRUE(engine().findPath("/Canvas/Play")->getComponent<platform::Button>()->tap());
    EXPECT_EQ(recorder->lastDamage, 4);
    engine().findPath("/Canvas/Volume")->getComponent<platform::Slider>()->setValue(6.6f);
    EXPECT_EQ(recorder->lastDamage, 7) << "a slider passes its (rounded) value";

    auto* bar = engine().findPath("/Canvas/Bar")->getComponent<platform::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_NEAR(bar->color.a, 128.0f / 255.0f, 1e-6);
    bar->setFillAmount(-2);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(ContentTest, AHiddenOrNonInteractableButtonTakesNoTap) {
    scene("Menu", R"({"objects": [
      {"name": "T", "components": [{"type": "Recorder"}]},
      {"name": "Off", "active": false, "components": [{"type": "Button", "fields": {"onClick": [
            {"target": "/T", "component": "Recorder", "operation": "Ping"}]}}]},
      {"name": "Locked", "components": [{"type": "Button", "fields": {"interactable": false}}]}
    ]})");
    start().loadSceneNow("Menu");
    EXPECT_FALSE(engine().findPath("/Off")->getComponent<platform::Button>()->tap());
    EXPECT_FALSE(engine().findPath("/Locked")->getComponent<platform::Button>()->tap());
}

struct BadContent {
    const char* what;
    const char* scene;
    const char* messagePart; // the file, the object path and the field must all be named
};

class BadContentTest : public ContentTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(BadContentTest, StopsTheLoadWithOneMessageNamingFileObjectAndField) {
    scene("Good", R"({"objects": [{"name": "Survivor"}]})");
    scene("Bad", GetParam().scene);
    start().loadSceneNow("Good");
    try {
        engine().loadSceneNow("Bad");
        FAIL() << "no error for " << GetParam().what;
    } catch (const platform::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("content/scenes/Bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
    }
    EXPECT_EQ(engine().sceneName(), "Good");
    EXPECT_NE(engine().findPath("/Survivor"), nullptr) << "nothing of the playing scene is lost";
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadContentTest,
    ::testing::Values(
        BadContent{"syntax", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "line 2"},
        BadContent{"unknown type", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})", "/A/B: type"},
        BadContent{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"txt": "x"}}]}]})", "/A: Text.txt"},
        BadContent{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"fontSize": "big"}}]}]})", "/A: Text.fontSize: expected"},
        BadContent{"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "Button", "fields": {"onClick": [{"target": "/Gone", "component": "Recorder", "operation": "Ping"}]}}]}]})", "/A: Button.onClick"},
        BadContent{"unknown operation", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "Button", "fields": {"onClick": [{"target": "/A", "component": "Recorder", "operation": "Pong"}]}}]}]})", "Pong"},
        BadContent{"wrong argument", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "Button", "fields": {"onClick": [{"target": "/A", "component": "Recorder", "operation": "Hit", "args": ["x"]}]}}]}]})", "/A: Button.onClick[0]"},
        BadContent{"missing template", R"({"objects": [{"name": "A", "template": "Nothing"}]})", "/A: template"},
        BadContent{"unknown object key", R"({"objects": [{"name": "A", "colour": 3}]})", "/A: colour"},
        BadContent{"bad layer", R"({"objects": [{"name": "A", "layer": 40}]})", "/A: layer"}));

TEST_F(ContentTest, ReflectionReadsAndWritesDeclaredFieldsAndProperties) {
    start().loadSceneNow("Empty");
    auto& image = engine().createObject("I").addComponent<platform::Image>();
    const platform::FieldInfo* fill = image.type().findField("fillAmount");
    ASSERT_NE(fill, nullptr);
    EXPECT_TRUE(fill->set(platform::TypeInfo::instance(image, fill->owner), platform::Value(7)));
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f) << "a property write runs its setter";
    EXPECT_FALSE(fill->set(platform::TypeInfo::instance(image, fill->owner), platform::Value("x")));
    EXPECT_EQ(image.type().findOp("nothing"), nullptr);
}

} // namespace
