/*
 * Writes small scene and template files, loads them through the fixture's engine, and checks
 * either the objects that result or the text of the ContentError that stops the load. The tables
 * of bad input share one pattern: a load that succeeds is itself a failure, and the caught message
 * must contain the given part. Some tests load a good scene first, so that a refused load has
 * something to lose. The last tests go below the files, to the reflection layer that turns a Value
 * into a typed C++ field, and check that a write and its error message agree on what fits.
 */
#include "EngineFixture.h"
#include "TestComponents.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using testing_support::Recorder;

namespace {

class ContentTest : public testing_support::EngineTest {};

TEST_F(ContentTest, FieldsReferencesAndBindingsLoadAndRun) {
    // The button's binding carries its own argument, 4, while the slider's has none and so
    // receives the slider's value. Both name their target by its full path from the root, although
    // they sit under Canvas.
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
    // Forward is +Z before the turn, so this also fixes the direction in which a positive angle
    // about Y turns.
    EXPECT_NEAR(target->forward().x, 1.0f, 1e-5) << "a quarter turn about Y faces +X";

    auto* recorder = target->getComponent<Recorder>();
    // The tap goes through onClick to Hit on the Recorder of another object, so the 4 read next
    // shows that the target, the operation and the argument were all resolved.
    ASSERT_TRUE(engine().findPath("/Canvas/Play")->getComponent<platform::Button>()->tap());
    EXPECT_EQ(recorder->lastDamage, 4);
    // 6.6 lies below the maximum of 10, so only wholeNumbers changes it, to 7. The earlier 4 is
    // still in lastDamage, so a binding that did not run would show up.
    engine().findPath("/Canvas/Volume")->getComponent<platform::Slider>()->setValue(6.6f);
    EXPECT_EQ(recorder->lastDamage, 7) << "a slider passes its (rounded) value";

    auto* bar = engine().findPath("/Canvas/Bar")->getComponent<platform::Image>();
    // The file gives 3.5, and the loaded value is held to the upper end of the range 0 to 1.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(bar->color.a, 128.0f / 255.0f, 1e-6);
    // The same limits hold for a call from code: -2 becomes 0.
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
    // findPath has to return inactive objects too, or this line would dereference null before the
    // tap is tried.
    EXPECT_FALSE(engine().findPath("/Off")->getComponent<platform::Button>()->tap());
    // This object is active, so interactable alone is what refuses the tap.
    EXPECT_FALSE(engine().findPath("/Locked")->getComponent<platform::Button>()->tap());
}

// One row of the table below: a label for failure output, the scene text to load, and the part of
// the message that identifies the mistake.
struct BadContent {
    const char* what;
    const char* scene;
    const char* messagePart; // the file, the object path and the field must all be named
};

// ContentTest supplies the engine and the file helpers, and WithParamInterface supplies GetParam.
// Each row therefore runs as a separate test with a fresh fixture.
class BadContentTest : public ContentTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(BadContentTest, StopsTheLoadWithOneMessageNamingFileObjectAndField) {
    // Good is loaded before Bad so that the checks at the end can tell a load that was refused
    // cleanly from one that had already torn down the playing scene.
    scene("Good", R"({"objects": [{"name": "Survivor"}]})");
    scene("Bad", GetParam().scene);
    start().loadSceneNow("Good");
    try {
        engine().loadSceneNow("Bad");
        // FAIL returns from the test, so the checks on the playing scene are skipped when the bad
        // scene was accepted.
        FAIL() << "no error for " << GetParam().what;
    } catch (const platform::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("content/scenes/Bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().messagePart), std::string::npos) << message;
    }
    // Both the name and the objects are checked, since a load could fail after changing one and
    // not the other.
    EXPECT_EQ(engine().sceneName(), "Good");
    EXPECT_NE(engine().findPath("/Survivor"), nullptr) << "nothing of the playing scene is lost";
}

// Several rows hold numbers that would look valid after a careless conversion. 4294967297 is 2^32
// + 1 and becomes layer 1 when cut to 32 bits; 18446744073709551615 is 2^64 - 1 and becomes -1 as
// a signed 64-bit integer. 1e39 fits a double but not a float, so it passes the parser and must be
// stopped at the field, whereas 1e999 already fails in the parser and is reported by its JSON
// position instead of an object path. Duplicate keys are likewise reported by JSON position,
// duplicate object names by path.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadContentTest,
    ::testing::Values(
        BadContent{"syntax", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "line 2"},
        BadContent{
            "unknown type",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
            "/A/B: type"},
        BadContent{
            "unknown field",
            R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"txt": "x"}}]}]})",
            "/A: Text.txt"},
        BadContent{
            "wrong type",
            R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"fontSize": "big"}}]}]})",
            "/A: Text.fontSize: expected"},
        BadContent{
            "dangling reference",
            R"({"objects": [{"name": "A", "components": [{"type": "Button", "fields": {"onClick": [{"target": "/Gone", "component": "Recorder", "operation": "Ping"}]}}]}]})",
            "/A: Button.onClick"},
        BadContent{
            "unknown operation",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "Button", "fields": {"onClick": [{"target": "/A", "component": "Recorder", "operation": "Pong"}]}}]}]})",
            "Pong"},
        BadContent{
            "wrong argument",
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}, {"type": "Button", "fields": {"onClick": [{"target": "/A", "component": "Recorder", "operation": "Hit", "args": ["x"]}]}}]}]})",
            "/A: Button.onClick[0]"},
        BadContent{"missing template", R"({"objects": [{"name": "A", "template": "Nothing"}]})",
                   "/A: template"},
        BadContent{"unknown object key", R"({"objects": [{"name": "A", "colour": 3}]})", "/A: colour"},
        BadContent{"bad layer", R"({"objects": [{"name": "A", "layer": 40}]})", "/A: layer"},
        BadContent{"layer that wraps to 1", R"({"objects": [{"name": "A", "layer": 4294967297}]})",
                   "/A: layer: expected a whole number from 0 to 31"},
        BadContent{
            "number past a double",
            R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"fontSize": 1e999}}]}]})",
            "objects[0].components[0].fields.fontSize: number overflow parsing '1e999'"},
        BadContent{
            "int field past int",
            R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"fontSize": 99999999999}}]}]})",
            "/A: Text.fontSize: 99999999999 is out of range: expected a whole number from -2147483648 to "
            "2147483647"},
        BadContent{
            "int field past int64",
            R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"fontSize": 18446744073709551615}}]}]})",
            "/A: Text.fontSize: 18446744073709551615 is out of range"},
        BadContent{
            "int field given a huge float",
            R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"fontSize": 1e300}}]}]})",
            "/A: Text.fontSize: 1e+300 is out of range"},
        BadContent{
            "float field past float",
            R"({"objects": [{"name": "A", "components": [{"type": "Image", "fields": {"fillAmount": 1e39}}]}]})",
            "/A: Image.fillAmount: 1e+39 is out of range: expected a number from -3.40282e+38 to "
            "3.40282e+38"},
        BadContent{"position past float", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
                   "/A: position: 1e+39 is out of range"},
        BadContent{"zero scale", R"({"objects": [{"name": "A", "scale": [1, 0, 1]}]})",
                   "/A: scale: every axis must be above 0"},
        BadContent{"negative scale", R"({"objects": [{"name": "A", "scale": [-1, 1, 1]}]})",
                   "/A: scale: every axis must be above 0"},
        BadContent{"empty name", R"({"objects": [{"name": "A", "children": [{"name": ""}]}]})",
                   "/A/: name: a name must not be empty"},
        BadContent{"slash in a name", R"({"objects": [{"name": "A/B"}]})",
                   "/A/B: name: a name must not contain \"/\""},
        BadContent{"duplicate roots", R"({"objects": [{"name": "A"}, {"name": "A"}]})",
                   "/A: name: objects[0] and objects[1] share this path"},
        BadContent{
            "duplicate children",
            R"({"objects": [{"name": "C", "children": [{"name": "B"}, {"name": "X"}, {"name": "B"}]}]})",
            "/C/B: name: children[0] of /C and children[2] of /C share this path"},
        BadContent{"duplicate key", R"({"objects": [{"name": "A", "name": "B"}]})",
                   "objects[0].name: duplicate key \"name\""},
        BadContent{
            "duplicate field key",
            R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"text": "a", "text": "b"}}]}]})",
            "objects[0].components[0].fields.text: duplicate key \"text\""},
        BadContent{
            "widget size below 0",
            R"({"objects": [{"name": "W", "components": [{"type": "RectPlacement", "fields": {"size": [-5, 10]}}]}]})",
            "/W: RectPlacement.size: must not be negative where the anchors are equal (x is -5)"}));

// A scene of objects nested `levels` deep, each the only child of the one before.
std::string nestedScene(int levels) {
    // For levels = 3 the first loop opens two parents, the innermost object follows, the second
    // loop closes the two parents, and the last "]}" closes the scene. A value of 1 or less gives
    // a single object.
    std::string text = R"({"objects": [)";
    for (int i = 1; i < levels; ++i)
        text += R"({"name": "n", "children": [)";
    text += R"({"name": "n"})";
    for (int i = 1; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

TEST_F(ContentTest, NestingIsRefusedPastItsLimitWithoutExhaustingTheStack) {
    // Two limits are met in turn. Each object level adds two JSON levels, an object and its
    // children array, so 257 objects reach a JSON depth of 515. That is below 1024, and the object
    // limit answers. 4000 objects reach about 8000 and are refused for JSON depth instead.
    const struct {
        int levels;
        const char* message; // empty: loads
    } cases[] = {
        {platform::maxObjectNesting, ""},
        {platform::maxObjectNesting + 1, "children: objects nested 257 levels deep; at most 256"},
        {4000, "nested deeper than 1024 levels"},
        {30000, "nested deeper than 1024 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        scene("Deep", nestedScene(c.levels));
        // The engine is started once, after the first scene file exists. Later rounds overwrite
        // Deep.json and load it again in the same engine.
        if (!engine_) start();
        try {
            engine().loadSceneNow("Deep");
            // Reached only when the load succeeded, so it fails for a row that expected a message.
            EXPECT_STREQ(c.message, "") << "loaded";
        } catch (const platform::ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("content/scenes/Deep.json"));
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
            // An empty string is a substring of any text, so the check above would pass for a row
            // that should have loaded. This one catches that.
            EXPECT_STRNE(c.message, "");
        }
    }
}

TEST_F(ContentTest, TemplatesThatInstantiateThemselvesOrFanOutPastTheLimitAreRefused) {
    // The shortest cycle: a template whose child is an instance of the template itself.
    templateFile("Self", R"({"object": {"name": "S", "children": [{"template": "Self"}]}})");
    // This cycle passes through a second file and through an ordinary object x, so comparing a
    // template with its direct children would not find it. It is reported in B.json, where A is
    // asked for the second time.
    templateFile(
        "A", R"({"object": {"name": "A", "children": [{"name": "x", "children": [{"template": "B"}]}]}})");
    templateFile("B", R"({"object": {"name": "B", "children": [{"template": "A"}]}})");
    // Eight levels of ten template children each: a hundred million objects.
    std::string ten;
    // Builds the children c0 to c9, each an instance of F0. F0 serves as a placeholder that the
    // loop below replaces for each level.
    for (int i = 0; i < 10; ++i)
        ten += std::string(i ? ", " : "") + R"({"name": "c)" + std::to_string(i) + R"(", "template": "F0"})";
    templateFile("F0", R"({"object": {"name": "leaf"}})");
    // F1 holds itself and ten leaves, 11 objects; F2 holds 1 + 10 * 11 = 111. Each level is about
    // ten times the one before, so F8 passes a hundred million although its files stay tiny.
    for (int i = 1; i <= 8; ++i) {
        std::string children = ten;
        // The search resumes at at + 1 because for i = 1 the replacement is F0 again, and
        // searching from the same place would never end. The names c0 to c9 contain no F0, so only
        // the template references change.
        for (std::size_t at = children.find("F0"); at != std::string::npos; at = children.find("F0", at + 1))
            children.replace(at, 2, "F" + std::to_string(i - 1));
        templateFile("F" + std::to_string(i), R"({"object": {"name": "f", "children": [)" + children + "]}}");
    }
    // The first two rows are endless and the third is finite but too large, so cycle detection
    // alone would not stop it.
    const struct {
        const char* scene;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"name": "R", "template": "Self"}]})",
         "content/templates/Self.json: /S/Self: template: template cycle: Self \u2192 Self"},
        {R"({"objects": [{"name": "R", "template": "A"}]})",
         "content/templates/B.json: /B/A: template: template cycle: A \u2192 B \u2192 A"},
        {R"({"objects": [{"name": "R", "template": "F8"}]})",
         "would create more than 1000000 objects in one load"},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // The scene is rewritten under the same name after the engine has started, so each load
        // has to read the file afresh.
        scene("Uses", c.scene);
        try {
            engine().loadSceneNow("Uses");
            // ADD_FAILURE records the failure and carries on, so the remaining rows still run.
            ADD_FAILURE() << "loaded";
        } catch (const platform::ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
    // F2 comes to 111 objects, far below the limit of 1000000. It shows that neither repeated use
    // of one template nor its width is mistaken for a cycle.
    EXPECT_NO_THROW(engine().content().checkTemplate("F2")) << "a wide template within the limit builds";
}

// A template instance takes its own values for some fields of its root's components; the rest keep the
// template's, and references resolve in the instance's file.
TEST_F(ContentTest, ATemplateInstanceOverridesFieldsOfItsRootsComponents) {
    templateFile("Label", R"({"object": {"name": "L", "components": [{"type": "Text", "fields": {"text": "plain", "fontSize": 30}}, {"type": "Button"}]}})");
    // A overrides one Text field and gives the Button a binding; B is a plain instance of the same
    // template. Comparing the two shows whether an override leaks into the shared template.
    scene("Uses", R"({"objects": [{"name": "Target", "components": [{"type": "Recorder"}]}, {"name": "A", "template": "Label", "fields": {"Text": {"text": "mine"}, "Button": {"onClick": [{"target": "/Target", "component": "Recorder", "operation": "Hit", "args": [4]}]}}}, {"name": "B", "template": "Label"}]})");
    start().loadSceneNow("Uses");
    const auto* a = engine().findPath("/A")->getComponent<platform::Text>();
    const auto* b = engine().findPath("/B")->getComponent<platform::Text>();
    EXPECT_EQ(a->text, "mine");
    EXPECT_EQ(a->fontSize, 30) << "fields not given keep the template's values";
    EXPECT_EQ(b->text, "plain") << "other instances keep the template's values";
    // The size is asserted because the next check indexes element 0, which would be out of bounds
    // if the override had been lost.
    ASSERT_EQ(engine().findPath("/A")->getComponent<platform::Button>()->onClick.size(), 1u);
    EXPECT_EQ(engine().findPath("/A")->getComponent<platform::Button>()->onClick[0].target.get(),
              engine().findPath("/Target"));

    // Each row breaks a different condition for overrides: the object must be an instance, the
    // component type must be known, the template's root must have that component, and the
    // component must have that field. Image is a known type that Label lacks, which sets it apart
    // from Nothing.
    const struct {
        const char* scene;
        const char* message;
    } bad[] = {
        {R"({"objects": [{"name": "A", "fields": {"Text": {"text": "x"}}}]})", "/A: fields: only an instance"},
        {R"({"objects": [{"name": "A", "template": "Label", "fields": {"Nothing": {}}}]})",
         "/A: fields: unknown component type \"Nothing\""},
        {R"({"objects": [{"name": "A", "template": "Label", "fields": {"Image": {}}}]})",
         "/A: fields.Image: the template's root has no Image"},
        {R"({"objects": [{"name": "A", "template": "Label", "fields": {"Text": {"colour": 1}}}]})", "/A: Text.colour"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.scene);
        scene("Bad", c.scene);
        try {
            engine().loadSceneNow("Bad");
            ADD_FAILURE() << "loaded";
        } catch (const platform::ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
}

TEST_F(ContentTest, ReflectionReadsAndWritesDeclaredFieldsAndProperties) {
    start().loadSceneNow("Empty");
    auto& image = engine().createObject("I").addComponent<platform::Image>();
    const platform::FieldInfo* fill = image.type().findField("fillAmount");
    ASSERT_NE(fill, nullptr);
    // The Value holds an integer and the field is a float, so this write converts the number
    // before the setter limits 7 to 1.
    EXPECT_TRUE(fill->set(platform::TypeInfo::instance(image, fill->owner), platform::Value(7)));
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f) << "a property write runs its setter";
    // A string cannot become a fill amount, and the write reports that by returning false, not by
    // throwing.
    EXPECT_FALSE(fill->set(platform::TypeInfo::instance(image, fill->owner), platform::Value("x")));
    // An unknown name gives a null pointer, so callers must test the result before using it.
    EXPECT_EQ(image.type().findOp("nothing"), nullptr);
}

} // namespace

namespace fields_fit {
enum class Mode { Off, On, Auto };
} // namespace fields_fit
// C++ cannot list an enum's values, so the valid range is stated here. The specialization has to
// come before the first use of FieldTraits on Mode, and outside the unnamed namespace, which does
// not enclose platform.
template <> struct platform::EnumRange<fields_fit::Mode> {
    // Both ends are inclusive: last is 2, the value of Auto. An enumerator added after Auto would
    // be refused until last is raised.
    static constexpr std::int64_t first = 0, last = 2;
};

namespace {

// The setter every caller goes through (content, console, bindings) refuses what does not fit the C++
// field, and valueProblem names the range, before anything is converted.
TEST(FieldFit, ValuesThatDoNotFitTheirFieldAreRefusedWithTheirRange) {
    using platform::FieldTraits;
    using platform::Value;
    // The rows are matched by position with the types and values arrays further down, so a row
    // added, removed or moved here needs the same change in both.
    const struct {
        const char* what;
        bool fits;
        std::string problem; // part of valueProblem's answer
        std::function<bool()> set;
    } cases[] = {
        {"int 4294967296", false,
         "4294967296 is out of range: expected a whole number from -2147483648 to 2147483647",
         [] {
             int v = 7;
             // 4294967296 is 2^32, which would wrap to 0 in a 32-bit int. The lambda gives false
             // only if the write was refused and v still holds 7, so a refusal that had already
             // overwritten the field also fails.
             return FieldTraits<int>::set(v, Value(std::int64_t{4294967296})) || v != 7;
         }},
        {"int from a huge float", false, "is out of range",
         [] {
             int v = 0;
             // Converting 1e300 to int is undefined behaviour in C++, so the range has to be
             // tested on the double, before the cast.
             return FieldTraits<int>::set(v, Value(1e300));
         }},
        {"int from 2.5", false, "expected a whole number, got 2.5",
         [] {
             int v = 0;
             // 2.5 is within int's range, so it is refused for its fraction and not cut to 2.
             return FieldTraits<int>::set(v, Value(2.5));
         }},
        {"uint8 256", false, "from 0 to 255",
         [] {
             std::uint8_t v = 0;
             // One past the top of the range; a plain conversion would wrap it to 0.
             return FieldTraits<std::uint8_t>::set(v, Value(256));
         }},
        {"float 1e39", false, "from -3.40282e+38 to 3.40282e+38",
         [] {
             float v = 0;
             return FieldTraits<float>::set(v, Value(1e39));
         }},
        {"enum 3", false, "expected a whole number from 0 to 2",
         [] {
             fields_fit::Mode v{};
             return FieldTraits<fields_fit::Mode>::set(v, Value(3));
         }},
        {"enum -1", false, "from 0 to 2",
         [] {
             fields_fit::Mode v{};
             // Checks the lower end of the range as well, which a test against last alone would
             // let through.
             return FieldTraits<fields_fit::Mode>::set(v, Value(-1));
         }},
        {"enum 2", true, "",
         [] {
             fields_fit::Mode v{};
             return FieldTraits<fields_fit::Mode>::set(v, Value(2)) && v == fields_fit::Mode::Auto;
         }},
        {"int 2147483647", true, "",
         [] {
             int v = 0;
             // The largest int must still be accepted, so the limit is inclusive.
             return FieldTraits<int>::set(v, Value(2147483647)) && v == 2147483647;
         }},
        {"int from 3.0", true, "",
         [] {
             int v = 0;
             // A double is accepted for an int field when it has no fraction: 3.0 is stored as 3.
             return FieldTraits<int>::set(v, Value(3.0)) && v == 3;
         }},
    };
    const platform::ValueType types[] = {FieldTraits<int>::type(),
                                         FieldTraits<int>::type(),
                                         FieldTraits<int>::type(),
                                         FieldTraits<std::uint8_t>::type(),
                                         FieldTraits<float>::type(),
                                         FieldTraits<fields_fit::Mode>::type(),
                                         FieldTraits<fields_fit::Mode>::type(),
                                         FieldTraits<fields_fit::Mode>::type(),
                                         FieldTraits<int>::type(),
                                         FieldTraits<int>::type()};
    // These repeat the numbers inside the lambdas, because valueProblem takes a type and a value
    // and needs no field to write to.
    const Value values[] = {Value(std::int64_t{4294967296}),
                            Value(1e300),
                            Value(2.5),
                            Value(256),
                            Value(1e39),
                            Value(3),
                            Value(-1),
                            Value(2),
                            Value(2147483647),
                            Value(3.0)};
    // The index is bounded by the size of cases but is also used on types and values, so those
    // must be at least as long.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(cases[i].set(), cases[i].fits);
        // The write and the message are checked together: a value that is stored must give an
        // empty problem, and one that is refused must give a reason.
        const std::string problem = platform::valueProblem(types[i], values[i]);
        if (cases[i].fits)
            EXPECT_EQ(problem, "");
        else
            EXPECT_THAT(problem, ::testing::HasSubstr(cases[i].problem));
    }
    // In an array each element is held to the element type's range. Here 1 fits and 1e39 does not,
    // so the message starts at index [1].
    EXPECT_THAT(
        platform::valueProblem(FieldTraits<std::vector<float>>::type(), Value(platform::ValueArray{1, 1e39})),
        ::testing::HasSubstr("[1]: 1e+39 is out of range"));
}

} // namespace
