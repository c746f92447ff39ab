/*
 * Checks that UI values stay in their range and that changes are reported once. The image is
 * tested alone, while the sliders live in a scene that SetUp writes and loads. Both sliders are
 * bound to one probe, so their notifications land in a single list in the order they happen. The
 * tests look a slider up by path, set it, and compare both the value it kept and that list.
 */
#include "../core/EngineFixture.h"
#include "UiProbe.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <limits>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::UiProbe;

namespace {

TEST(ImageFill, FillAmountsAreClampedToZeroToOne) {
    const struct {
        float given, kept;
    } cases[] = {{0.3f, 0.3f},
                 {0.0f, 0.0f},
                 {1.0f, 1.0f},
                 {-0.5f, 0.0f},
                 {1.5f, 1.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    platform::Image image;
    for (const auto& c : cases) {
        // NaN has to come out as 0. EXPECT_EQ would catch a NaN that got through, since NaN equals
        // nothing, not even itself.
        image.setFillAmount(c.given);
        EXPECT_EQ(image.fillAmount(), c.kept) << "given " << c.given;
    }
}

class SliderTest : public testing_support::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::string changed =
            R"([{"target": "/Probe", "component": "UiProbe", "operation": "Changed"}])";
        scene("Settings", R"({"objects": [
          {"name": "Probe", "components": [{"type": "UiProbe"}]},
          {"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Volume", "components": [{"type": "Slider", "fields": {
               "minimum": 0, "maximum": 10, "value": 3, "onValueChanged": )" +
                              changed + R"(}}]},
            {"name": "Level", "components": [{"type": "Slider", "fields": {
               "wholeNumbers": true, "maximum": 5, "onValueChanged": )" +
                              changed + R"(}}]}
          ]}
        ]})");
        start().loadSceneNow("Settings");
    }
    UiProbe& probe() { return *engine().findPath("/Probe")->getComponent<UiProbe>(); }
    platform::Slider& slider(const char* path) {
        return *engine().findPath(path)->getComponent<platform::Slider>();
    }
};

TEST_F(SliderTest, ValueChangedBindingsRunOnEveryChangeAndNotForAnUnchangedValue) {
    EXPECT_THAT(probe().values, IsEmpty()) << "the value from the scene is not a change";
    struct Step {
        const char* path;
        float set;
        float value;
    };
    // Volume starts at 3, so 7.5 is a change; 12 becomes 10, another change, and 40 becomes 10
    // again, which is none. Level goes to 2, stays at 2, then goes to 3. Seven sets make four
    // calls, and what is compared is the value after clamping and rounding, not the one given.
    const Step steps[] = {
        {"/UI/Volume", 7.5f, 7.5f}, {"/UI/Volume", 7.5f, 7.5f}, // the same again: no call
        {"/UI/Volume", 12, 10},     {"/UI/Volume", 40, 10},     // past the maximum, twice
        {"/UI/Level", 2.4f, 2},     {"/UI/Level", 2.2f, 2},     // rounds to the same whole number
        {"/UI/Level", 2.6f, 3},
    };
    for (const Step& s : steps) {
        slider(s.path).setValue(s.set);
        EXPECT_EQ(slider(s.path).value(), s.value) << s.path << " set to " << s.set;
    }
    EXPECT_THAT(probe().values, ElementsAre(7.5f, 10.0f, 2.0f, 3.0f));

    // Had this set been told, a 1 would stand before the 0.5 in the list below.
    slider("/UI/Volume").setValueWithoutNotify(1);
    slider("/UI/Volume").setMaximum(0.5f); // the value no longer fits: moved in, and told
    EXPECT_EQ(slider("/UI/Volume").value(), 0.5f);
    EXPECT_THAT(probe().values, ElementsAre(7.5f, 10.0f, 2.0f, 3.0f, 0.5f));
}

TEST_F(SliderTest, AFillOrHandleWithoutAPlacementIsAContentMistake) {
    scene("Broken",
          R"({"objects": [{"name": "S", "components": [{"type": "Slider", "fields": {"fillRect": "/S/Fill"}}],
                         "children": [{"name": "Fill"}]}]})");
    try {
        // SetUp has already started the engine, so this is a second load on it.
        engine().loadSceneNow("Broken");
        ADD_FAILURE() << "loaded";
    } catch (const platform::ContentError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("/S: Slider.fillRect: /S/Fill has no RectPlacement"));
    }
}

} // namespace
