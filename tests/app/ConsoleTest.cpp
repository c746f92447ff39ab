// The console line by line: each command of the table and the one line it must answer, in order, against one
// running scene. Numbers that do not fit, counts past their cap, overlong lines and control characters get
// an error that says what and why; expressions keep resolving exactly as before.
#include "../support/TempFolder.h"

#include "app/Console.h"
#include "app/StandardServices.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::TempFolder;
using testing_support::writeFile;

struct Case {
    std::string line;
    std::string reply;
};

constexpr const char* scene = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Title", "layer": 5, "components": [{"type": "Text", "fields": {"text": "Stagshift", "fontSize": 72}}]},
    {"name": "Volume", "components": [{"type": "Slider", "fields": {"minimum": 0, "maximum": 10, "value": 2}}]},
    {"name": "v1.2", "components": [{"type": "Text", "fields": {"text": "dotted"}}]},
    {"name": "v1", "children": [{"name": "2"}]},
    {"name": "Pause Panel", "children": [{"name": "Resume"}]}
  ]},
  {"name": "Dup"},
  {"name": "a"},
  {"name": "a.b", "children": [{"name": "c[1]"}]}
]})";

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writeFile(content_.path() / "scenes" / "Splash.json", scene);
        platform::EngineOptions options;
        options.headless = true;
        options.contentDir = content_.path();
        options.dataDir = data_.path();
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        engine_->loadSceneNow("Splash");
        // Content files may not hold two siblings of one name, but objects made in play may (two instances of
        // one template): a second root "Dup", made after the first.
        platform::SceneObject& second = engine_->createObject("Dup");
        engine_->createObject("X", &second).addComponent<platform::Text>().text = "second";
        console_ = std::make_unique<app::Console>(*engine_, 1.0 / 60.0);
    }
    void TearDown() override {
        console_.reset();
        engine_.reset();
    }
    void runTable(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(app::escapeControls(c.line.substr(0, 120)));
            EXPECT_EQ(console_->execute(c.line).line(), c.reply);
        }
    }

    TempFolder content_{"stagshift-console"};
    TempFolder data_{"stagshift-console-data"};
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<app::Console> console_;
};

std::string repeat(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

TEST_F(ConsoleTest, AnswersEachLineOfTheTable) {
    const std::string intRange = "from -2147483648 to 2147483647";
    const std::string floatRange = "a finite number from -3.40282e+38 to 3.40282e+38";
    // A long chain that walks down and up again: every step resolves, the whole line stays under the limit.
    const std::string longChain = "get /Dup/X" + repeat(".parent.child[0]", 4000) + ".name";
    const std::string tooLong = "get /" + std::string(app::Console::maxLineBytes, 'a');
    runTable({
        // The store keeps 32-bit whole numbers and floats: nothing else is cut down to fit.
        {"set pref:K 99999999999", "error: pref:K takes a whole number " + intRange + ", got 99999999999"},
        {"set pref:K -2147483649", "error: pref:K takes a whole number " + intRange + ", got -2147483649"},
        {"get pref:K", "0"},
        {"set pref:K 2147483647", "ok"},
        {"get pref:K", "2147483647"},
        {"set pref:K -2147483648", "ok"},
        {"get pref:K", "-2147483648"},
        {"set pref:K 1.5", "error: expected a whole number, got 1.5"},
        {"set pref:K 99999999999999999999",
         "error: number out of range: 99999999999999999999 (whole numbers run from -9223372036854775808 to "
         "9223372036854775807)"},
        {"set preff:F 1e39", "error: preff:F takes " + floatRange + ", got 1e+39"},
        {"set preff:F -1e39", "error: preff:F takes " + floatRange + ", got -1e+39"},
        {"set preff:F 1e400", "error: number out of range: 1e400"},
        {"set preff:F 1e-400", "error: number out of range: 1e-400"},
        {"get preff:F", "0"},
        {"set preff:F 0.25", "ok"},
        {"get preff:F", "0.25"},
        // Floats past six decimals' reach print in exponent form, and what prints reads back the same.
        {"set preff:Big 1e20", "ok"},
        {"get preff:Big", "1.0000000200408773e+20"},
        {"expect preff:Big == 1.0000000200408773e+20", "ok"},
        {"expect preff:Big == 1e20", "error: expected preff:Big == 1e+20, but it is 1.0000000200408773e+20"},

        // The console's own narrowing: layers, slider values, vector parts.
        {"set /Canvas/Title.layer 32", "error: layer takes a whole number from 0 to 31, got 32"},
        {"set /Canvas/Title.layer -1", "error: layer takes a whole number from 0 to 31, got -1"},
        {"set /Canvas/Title.layer 4294967301",
         "error: layer takes a whole number from 0 to 31, got 4294967301"},
        {"get /Canvas/Title.layer", "5"},
        {"set /Canvas/Title.layer 31", "ok"},
        {"slide /Canvas/Volume 1e39", "error: slide takes " + floatRange + ", got 1e39"},
        {"get /Canvas/Volume:Slider.value", "2"},
        {"set /Canvas.position (1e39, 0, 0)", "error: a vector part takes " + floatRange + ", got 1e39"},
        {"set /Canvas.position (1, 2x, 0)", "error: bad vector literal (1, 2x, 0): bad number 2x"},
        {"set /Canvas.position (1, y, 0)", "error: bad vector literal (1, y, 0)"},
        {"get @Text#1x", "error: expected a whole number after # in @Text"},
        {"get @Text#99999999999999999999", "error: expected a whole number after # in @Text"},
        {"get @Text#1", "/Canvas/v1.2:Text"},
        {"get /Canvas.child[999999999999]", "error: index 999999999999 is out of range (length 5)"},
        {"set pref:K 0x10", "error: bad number 0x10"},
        {"set pref:K +inf", "error: bad number +inf"},
        {"set pref:K -1x", "error: bad number -1x"},

        // The time scale runs from 0 to 100 and prints tiny values in exponent form.
        {"set timescale 1e70", "error: the time scale takes 0 to 100, got 1e+70"},
        {"set timescale -1", "error: the time scale takes 0 to 100, got -1"},
        {"set timescale 100.5", "error: the time scale takes 0 to 100, got 100.5"},
        {"get timescale", "1"},
        {"set timescale 100", "ok"},
        {"get timescale", "100"},
        {"set timescale 0.0000001", "ok"},
        {"get timescale", "1e-7"},
        {"expect timescale == 1e-7", "ok"},
        {"set timescale 0.00000025", "ok"},
        {"get timescale", "2.5e-7"},
        {"set timescale 0.000001", "ok"},
        {"get timescale", "0.000001"},
        {"set timescale 1", "ok"},

        // step is capped at a day at 60 frames a second, run and until at a day of seconds.
        {"step -1",
         "error: step takes a whole number of frames from 0 to 5184000 (a day at 60 frames a second), "
         "got -1"},
        {"step 1e20",
         "error: step takes a whole number of frames from 0 to 5184000 (a day at 60 frames a second), "
         "got 1e20"},
        {"step 5184001", "error: step takes a whole number of frames from 0 to 5184000 (a day at 60 frames a "
                         "second), got 5184001"},
        {"step 0", "ok"},
        {"get frame", "0"},
        {"run 86401", "error: run takes seconds from 0 to 86400 (a day), got 86401"},
        {"run -1", "error: run takes seconds from 0 to 86400 (a day), got -1"},
        {"until frame == 3 1e9", "error: until takes seconds from 0 to 86400 (a day), got 1e9"},
        {"get frame", "0"},
        {"until frame == 3 86400", "ok"},

        // Lines past 64 KiB are refused by length; control characters are quoted as escapes.
        {tooLong, "error: the line is longer than 65536 bytes, the most a command takes"},
        {std::string("foo\0bar", 7), "error: unknown command \"foo\\u0000bar\""},
        {std::string("get /\x01x\x1f"), "error: no object at /\\u0001x\\u001f"},
        {"get \"abc", "error: unterminated string in: get \"abc"},
        {"set /Canvas/Title:Text.text \"a\\u0000\\nb\"", "ok"},
        {"get /Canvas/Title:Text.text", "\"a\\u0000\\nb\""},

        // Paths take the longest prefix that names an object, roots of one name are all tried, and
        // names may hold dots and brackets.
        {"get /Canvas/v1.2:Text.text", "\"dotted\""},
        {"get /Canvas/v1.2.name", "\"v1.2\""},
        {"get /Canvas/v1.name", "\"v1\""},
        {"get /Canvas/v1/2.name", "\"2\""},
        {"get /Dup/X:Text.text", "\"second\""},
        {"get /Dup.childCount", "0"},
        {"get /a.b/c[1].name", "\"c[1]\""},
        {"get /a.b.name", "\"a.b\""},
        {"get /a.name", "\"a\""},
        {"get /a.b/c[1].parent", "/a.b"},
        {"get /Canvas/Pause Panel/Resume.parent", "/Canvas/Pause Panel"},
        {"get /Canvas.child[1].name", "\"Volume\""},
        {"get /Canvas.child[9]", "error: index 9 is out of range (length 5)"},
        {"get /Nope.name", "error: no object at /Nope.name"},
        {"get /Canvas/Nope", "error: no object at /Canvas/Nope"},
        {"get /Canvas:Nope", "error: unknown type \"Nope\""},
        {longChain, "\"X\""},
    });
}

// Number fields and operation arguments check their ranges in the reflection layer; these rows pin that the
// console passes those errors through, naming the field.
TEST_F(ConsoleTest, RefusesFieldAndArgumentValuesThatDoNotFit) {
    for (const std::string line :
         {"set /Canvas/Title:Text.fontSize 99999999999", "set /Canvas/Volume:Slider.maximum 1e39"}) {
        SCOPED_TRACE(line);
        const std::string reply = console_->execute(line).line();
        EXPECT_EQ(reply.rfind("error: ", 0), 0u) << reply;
        EXPECT_NE(reply.find(line.substr(line.find('.') + 1, line.rfind(' ') - line.find('.') - 1)),
                  std::string::npos)
            << reply;
    }
}

} // namespace
