/*
 * Runs one text command against the game and answers with one Reply. The line goes from execute to
 * run, which splits it into tokens, picks the command by the first one and passes the rest to a
 * handler; handlers report trouble by throwing, and run turns the exception into an error reply.
 * Expressions and values are read through evaluator_, and frames go through frame(), so an
 * attached recorder is told of those that step, run and until cause. The fingers held down and the
 * length of a frame carry over from one command to the next.
 */
#include "app/Console.h"

#include "app/Recording.h"
#include "platform/core/Engine.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/services/AdMediation.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchRouting.h"

#include <nlohmann/json.hpp>

#include "platform/core/NumberRange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

using platform::Value;

namespace {
// The cast matters where char is signed: a UTF-8 byte such as 0xc3 would be negative, pass the
// test for below 0x20 and count as a control character.
bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}
} // namespace

std::string escapeControls(const std::string& text, bool keepTabs) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isControl(c) && !(keepTabs && c == '\t')) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Reply::line() const {
    return escapeControls(ok ? text : "error: " + text);
}

// Quotes stay in the token, so that parseValue can tell the string "5" from the number 5 and
// unquote can see what was quoted. Blanks split just outside quotes and brackets: set
// /Box.position (1, 2, 3) gives three tokens, the last being the whole vector. Runs of blanks give
// no empty tokens, and a bracket left open keeps the rest of the line in one token.
std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> tokens;
    std::string current;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            current += c;
            // The character after a backslash is copied unseen, so \" does not end the string.
            // Brackets inside quotes are not counted either, because this branch goes on to the
            // next character before the depth is touched.
            if (c == '\\' && i + 1 < line.size())
                current += line[++i];
            else if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"')
            quoted = true;
        else if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        if ((c == ' ' || c == '\t') && depth == 0) {
            if (!current.empty()) tokens.push_back(std::exchange(current, {}));
            continue;
        }
        current += c;
    }
    if (quoted) throw ConsoleError("unterminated string in: " + line);
    if (!current.empty()) tokens.push_back(current);
    return tokens;
}

namespace {
// Puts the tokens from up to, but not including, to back together with one space between them.
// This is what lets a name with single spaces go unquoted; a name with two spaces in a row, or a
// tab, has to be quoted, as tokenize drops the extra blanks.
std::string join(const std::vector<std::string>& tokens, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < tokens.size(); ++i)
        out += (out.empty() ? "" : " ") + tokens[i];
    return out;
}

// A quoted path or expression may hold spaces: "/Canvas/Pause Panel:Button".
std::string unquote(const std::string& token) {
    // Text counts as quoted when it both starts and ends with a quote, and the JSON parser then
    // resolves the escapes inside. Other text comes back as it is, so callers can pass both
    // spellings through here.
    if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        try {
            return nlohmann::json::parse(token).get<std::string>();
        } catch (const std::exception&) {
            throw ConsoleError("bad quoted text " + token);
        }
    }
    return token;
}

Reply okReply() {
    return {true, "ok"};
}
Reply valueReply(const Value& v) {
    return {true, v.format()};
}
} // namespace

Console::Console(platform::Engine& engine, double frameSeconds, std::function<void()> afterFrame,
                 Screenshot screenshot)
    : engine_(engine), evaluator_(engine), frameSeconds_(frameSeconds), afterFrame_(std::move(afterFrame)),
      screenshot_(std::move(screenshot)) {}

// The one way a frame is run here, so the recorder and the afterFrame_ hook miss none. The hook
// comes after the engine, as it works on the frame that was just finished.
void Console::frame() {
    if (recorder_) recorder_->frames(1);
    engine_.frame(frameSeconds_);
    if (afterFrame_) afterFrame_();
}

// A carriage return counts as blank, so an empty line from a file with Windows line ends is no
// command. Blanks before a '#' are skipped as well.
bool Console::isCommand(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    return first != std::string::npos && line[first] != '#';
}

// Stops early once the game asks to quit, and the step that called it still answers ok. A count of
// 0 runs nothing.
void Console::runFrames(long long count) {
    for (long long i = 0; i < count && !engine_.quitRequested(); ++i)
        frame();
}

double Console::parseSeconds(const std::string& command, const std::string& text) const {
    const Value v = evaluator_.parseValue(text);
    // The range test is written as a negated "inside" so that a NaN, which fails both comparisons,
    // is refused too. The text may also be an expression, which is why its kind is checked after
    // parsing.
    if (!v.isNumber() || !(v.asFloat() >= 0 && v.asFloat() <= maxRunSeconds))
        throw ConsoleError(command + " takes seconds from 0 to " + platform::formatNumber(maxRunSeconds) +
                           " (a day), got " + text);
    return v.asFloat();
}

namespace {
// Commands that change the game, written to a recording; queries and frames are not.
bool changesTheGame(const std::string& command) {
    static const char* const changing[] = {"set", "call",   "press", "slide", "load",    "prefs-reset",
                                           "ad",  "button", "axis",  "touch", "release", "dt"};
    return std::any_of(std::begin(changing), std::end(changing), [&](const char* c) { return command == c; });
}
} // namespace

// A command is recorded after it has succeeded, so one that was refused does not end up in the
// recording. Commands that pass time are absent from changesTheGame because frame() has already
// noted their frames; writing them as well would count that time twice on replay.
Reply Console::execute(const std::string& rawLine) {
    Reply reply = run(rawLine);
    if (reply.ok && recorder_) {
        // Trailing blanks and a carriage return are cut here and leading blanks below, so the
        // recorder gets the bare command. The text is otherwise as typed, with its quotes.
        const std::string line = rawLine.substr(0, rawLine.find_last_not_of(" \t\r") + 1);
        const std::vector<std::string> t = tokenize(line);
        if (!t.empty() && changesTheGame(t[0]))
            recorder_->command(line.substr(line.find_first_not_of(" \t")));
    }
    return reply;
}

// Does the work of execute without recording. Exceptions derived from std::exception end here as a
// failed Reply, so a bad command does not stop the caller's loop. The length is checked before
// anything copies or scans the line.
Reply Console::run(const std::string& rawLine) {
    if (rawLine.size() > maxLineBytes)
        return {false, "the line is longer than " + std::to_string(maxLineBytes) +
                           " bytes, the most a command takes"};
    std::string line = rawLine;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    // No command holds a raw control character. Spelled as its escape, it reaches every error message whole:
    // an exception's text ends at a NUL.
    if (std::any_of(line.begin(), line.end(), [](char c) { return c != '\t' && isControl(c); }))
        line = escapeControls(line, true);
    try {
        const std::vector<std::string> t = tokenize(line);
        if (t.empty()) throw ConsoleError("empty command");
        const std::string& cmd = t[0];
        // From here on args leaves out the command word, so args[0] is the first argument.
        const std::vector<std::string> args(t.begin() + 1, t.end());
        if (cmd == "step") {
            long long n = 1;
            if (args.size() > 1) throw ConsoleError("usage: step [N]");
            if (!args.empty()) {
                const Value v = evaluator_.parseValue(args[0]);
                // The kind must be Int, so step 2.5 and step 2.0 are both refused. Both limits are
                // included: step 0 answers ok without running a frame. The argument may be an
                // expression that yields a whole number.
                if (v.kind() != Value::Kind::Int || v.asInt() < 0 || v.asInt() > maxStepFrames)
                    throw ConsoleError("step takes a whole number of frames from 0 to " +
                                       std::to_string(maxStepFrames) +
                                       " (a day at 60 frames a second), got " + args[0]);
                n = v.asInt();
            }
            runFrames(n);
            return okReply();
        }
        if (cmd == "run") {
            if (args.size() != 1) throw ConsoleError("usage: run SECONDS");
            const double seconds = parseSeconds("run", args[0]);
            // The clock is a sum of many small frames and may land a hair short of the exact end.
            // Taking 1e-9 off keeps that rounding from costing one more frame: run 1 at 1/60 s is
            // meant to take 60 frames, not 61.
            const double end = engine_.clock().realTime() + seconds - 1e-9;
            while (engine_.clock().realTime() < end && !engine_.quitRequested())
                frame();
            return okReply();
        }
        if (cmd == "until") return until(args);
        if (cmd == "expect") return expect(args);
        if (cmd == "get") {
            if (args.empty()) throw ConsoleError("usage: get EXPR");
            // All arguments are joined, so get /Canvas/Pause Panel.active works without quotes.
            return valueReply(evaluator_.evaluate(unquote(join(args, 0, args.size()))).value);
        }
        if (cmd == "set") {
            if (args.size() < 2) throw ConsoleError("usage: set EXPR VALUE");
            // The last token is the value and everything before it the expression: set
            // /Canvas/Pause Panel.active false splits before false. A value with spaces therefore
            // needs quotes or brackets to stay one token.
            Place place = evaluator_.evaluate(unquote(join(args, 0, args.size() - 1)));
            // An empty assign marks something that can be read but not written, such as frame or
            // the x of a vector. Calling it unchecked would throw std::bad_function_call, and the
            // reply would not say what was wrong.
            if (!place.assign) throw ConsoleError(join(args, 0, args.size() - 1) + " cannot be set");
            place.assign(evaluator_.parseValue(args.back()));
            return okReply();
        }
        if (cmd == "call") return call(args);
        if (cmd == "press") {
            if (args.empty()) throw ConsoleError("usage: press PATH");
            return press(unquote(join(args, 0, args.size())));
        }
        if (cmd == "slide") return slide(args);
        if (cmd == "load") {
            if (args.empty()) throw ConsoleError("usage: load NAME");
            engine_.loadSceneNow(unquote(join(args, 0, args.size())));
            return okReply();
        }
        if (cmd == "prefs-reset") {
            if (!args.empty()) throw ConsoleError("usage: prefs-reset");
            engine_.require<platform::PreferencesStore>().deleteAll();
            engine_.require<platform::PreferencesStore>().flush();
            return okReply();
        }
        if (cmd == "ad") return ad(args);
        if (cmd == "events") {
            if (!args.empty()) throw ConsoleError("usage: events");
            return events();
        }
        if (cmd == "screenshot") {
            if (args.size() != 1) throw ConsoleError("usage: screenshot FILE");
            if (!screenshot_) throw ConsoleError("screenshots need a window: this run is headless");
            // The callback reports failure as text and not by throwing, so a non-empty answer is
            // turned into the usual error here.
            const std::string problem = screenshot_(unquote(args[0]));
            if (!problem.empty()) throw ConsoleError(problem);
            return okReply();
        }
        if (cmd == "button") return button(args);
        if (cmd == "axis") return axis(args);
        if (cmd == "touch") return touch(args);
        if (cmd == "release") {
            if (!args.empty()) throw ConsoleError("usage: release");
            return release();
        }
        if (cmd == "dt") return frameTime(args);
        if (cmd == "quit") {
            // Just raises the flag that quit() returns; the loop feeding commands has to look at
            // it and stop.
            quit_ = true;
            return okReply();
        }
        throw ConsoleError("unknown command \"" + cmd + "\"");
    } catch (const ConsoleError& e) {
        return {false, e.what()};
    } catch (const platform::ContentError& e) {
        return {false, e.what()};
    } catch (const platform::ArgumentError& e) {
        return {false, e.what()};
    } catch (const std::exception& e) {
        return {false, std::string("failed: ") + e.what()};
    }
}

namespace {
// A comparison cut into its parts. The expression is already joined and unquoted, value is still
// the raw token for parseValue, and rest holds what followed it, which until reads as its time
// limit.
struct Comparison {
    std::string expr, op, value;
    std::vector<std::string> rest;
};

Comparison splitComparison(const std::vector<std::string>& args, const char* usage) {
    // Starting at 1 leaves at least one token for the expression, and stopping before the last
    // leaves one for the value. The first operator found wins: /Canvas/Score Text.active == true 5
    // gives the expression "/Canvas/Score Text.active", the value "true" and the rest "5".
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        if (!isComparison(args[i])) continue;
        Comparison c{unquote(join(args, 0, i)), args[i], args[i + 1], {}};
        c.rest.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 2, args.end());
        return c;
    }
    throw ConsoleError(std::string("usage: ") + usage);
}
} // namespace

// A comparison that does not hold is an ordinary failed reply with both values in it, not an
// exception. The right side goes through parseValue and so may itself be an expression, which
// allows comparing two places in the scene.
Reply Console::expect(const std::vector<std::string>& args) {
    const Comparison c = splitComparison(args, "expect EXPR OP VALUE");
    if (!c.rest.empty()) throw ConsoleError("usage: expect EXPR OP VALUE");
    const Value left = evaluator_.evaluate(c.expr).value;
    const Value right = evaluator_.parseValue(c.value);
    if (compareValues(left, c.op, right)) return okReply();
    return {false, "expected " + c.expr + " " + c.op + " " + right.format() + ", but it is " + left.format()};
}

// Checks first and runs a frame afterwards, so a condition that already holds costs no frame, and
// a limit of 0 means a single check. Both sides are read anew on each pass because the frames in
// between may change them.
Reply Console::until(const std::vector<std::string>& args) {
    const Comparison c = splitComparison(args, "until EXPR OP VALUE [SECONDS]");
    if (c.rest.size() > 1) throw ConsoleError("usage: until EXPR OP VALUE [SECONDS]");
    const double limit = c.rest.empty() ? 60.0 : parseSeconds("until", c.rest[0]);
    const double end = engine_.clock().realTime() + limit;
    // Holds the latest value or the latest error, so a timeout can say why the condition did not
    // hold.
    std::string last;
    for (;;) {
        // An object that does not exist yet (a scene still loading) is not a failure until time runs out.
        try {
            const Value left = evaluator_.evaluate(c.expr).value;
            if (compareValues(left, c.op, evaluator_.parseValue(c.value))) return okReply();
            last = "it is " + left.format();
        } catch (const ConsoleError& e) {
            last = e.what();
        }
        // This test comes after the check, so the state at the very end of the limit still gets
        // its chance. A game that asks to quit ends the wait early with the same message. The 1e-9
        // absorbs rounding in the summed clock, as in run.
        if (engine_.clock().realTime() >= end - 1e-9 || engine_.quitRequested())
            return {false, "until " + c.expr + " " + c.op + " " + c.value + " timed out after " +
                               platform::formatNumber(limit) + " s: " + last};
        frame();
    }
}

Reply Console::call(const std::vector<std::string>& args) {
    if (args.size() < 2) throw ConsoleError("usage: call EXPR OPERATION [ARG ...]");
    const Place place = evaluator_.evaluate(unquote(args[0]));
    platform::Component* component = place.component;
    // The expression may name a component directly, which sets place.component, or lead to a field
    // that holds a reference to one, where the component is found just in the value. A reference
    // to nothing leaves the pointer null and is refused below.
    if (!component && place.value.kind() == Value::Kind::Component)
        component = place.value.asComponent().get();
    if (!component) throw ConsoleError(args[0] + " is not a component");
    platform::ValueArray values;
    for (std::size_t i = 2; i < args.size(); ++i)
        values.push_back(evaluator_.parseValue(args[i]));
    // An action answers ok, whatever the operation returns (a binding would drop it too).
    component->callOperation(args[1], values);
    return okReply();
}

// The tests run from the broadest reason to the narrowest, so the error gives the first thing in
// the way: no object, no Button, hidden, disabled, not interactable, off the canvas, covered. The
// tap is sent after all of them have passed.
Reply Console::press(const std::string& path) {
    platform::SceneObject* object = evaluator_.evaluate(path).object;
    if (!object) throw ConsoleError(path + " is not an object");
    auto* button = object->getComponent<platform::Button>();
    if (!button) throw ConsoleError(path + " has no Button");
    if (!object->activeInHierarchy()) throw ConsoleError(path + " is hidden");
    if (!button->enabled()) throw ConsoleError(path + ": its Button is disabled");
    if (!button->interactable) throw ConsoleError(path + " is not interactable");
    // A finger at the centre of the button, through the same routing: a script is blocked wherever a
    // player would be.
    const auto probe = platform::ui::probePress(*object);
    if (!probe) throw ConsoleError(path + " is not on a canvas");
    // Positions are rounded to a tenth for the message: 123.456 becomes 1234.56, then 1235, then
    // 123.5. Two %g numbers stay far below 64 characters.
    char where[64];
    std::snprintf(where, sizeof where, "(%g, %g)", std::round(probe->reference.x * 10) / 10,
                  std::round(probe->reference.y * 10) / 10);
    const platform::SceneObject* taker = probe->taker.get();
    if (!taker) throw ConsoleError(path + ": nothing takes a touch at its centre " + where);
    // The taker must be this very object. If another one, even a child, would take the touch, the
    // press is refused and the error names it.
    if (taker != object) throw ConsoleError(path + " is covered by " + taker->path() + " at " + where);
    platform::ui::tapAtPixels(probe->pixels);
    return okReply();
}

// Sets the value on the slider itself and sends no touch, so unlike press it does not ask whether
// something covers the slider. As with set, the last token is the value and the ones before it are
// the path.
Reply Console::slide(const std::vector<std::string>& args) {
    if (args.size() < 2) throw ConsoleError("usage: slide PATH VALUE");
    const std::string path = unquote(join(args, 0, args.size() - 1));
    platform::SceneObject* object = evaluator_.evaluate(path).object;
    if (!object) throw ConsoleError(path + " is not an object");
    auto* slider = object->getComponent<platform::Slider>();
    if (!slider) throw ConsoleError(path + " has no Slider");
    if (!object->activeInHierarchy()) throw ConsoleError(path + " is hidden");
    if (!slider->interactable) throw ConsoleError(path + " is not interactable");
    const Value v = evaluator_.parseValue(args.back());
    if (!v.isNumber()) throw ConsoleError("slide takes a number, got " + args.back());
    // Must come before the cast: converting a double that lies outside the range of float is
    // undefined behaviour.
    if (!platform::fitsIn<float>(v.asFloat()))
        throw ConsoleError("slide takes " + platform::rangeOf<float>() + ", got " + args.back());
    slider->setValue(static_cast<float>(v.asFloat()));
    return okReply();
}

Reply Console::ad(const std::vector<std::string>& args) {
    if (args.size() != 1 || (args[0] != "finish" && args[0] != "close"))
        throw ConsoleError("usage: ad finish|close");
    auto& ads = engine_.require<platform::AdMediation>();
    // Both calls tell by their result whether there was an ad to act on, and a false becomes the
    // error below.
    const bool done = args[0] == "finish" ? ads.finishShown() : ads.closeShown();
    if (!done) throw ConsoleError("no ad is being shown");
    return okReply();
}

// ---- Input ----------------------------------------------------------------------------------------------

namespace {
// Looks the input system up on each call instead of keeping a pointer, and throws when there is
// none, so callers can use the reference without a test.
platform::InputState& inputState() {
    platform::InputSystem* input = platform::InputSystem::current();
    if (!input) throw ConsoleError("this run has no input");
    return input->state();
}

// A number argument, or an empty value for anything else (the caller's error names the range).
Value numberArgument(const ExpressionEvaluator& evaluator, const std::string& text) {
    try {
        Value v = evaluator.parseValue(text);
        return v.isNumber() ? v : Value();
    } catch (const ConsoleError&) {
        return {};
    }
}

std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}
} // namespace

std::string Console::inputName(const std::string& token) const {
    return unquote(token);
}

Reply Console::button(const std::vector<std::string>& args) {
    if (args.size() != 2 || (args[1] != "down" && args[1] != "up"))
        throw ConsoleError("usage: button NAME down|up");
    const std::string name = inputName(args[0]);
    // The reference is fetched before the name is tried, so a run without input says so and does
    // not complain about the name.
    platform::InputState& state = inputState();
    if (!state.setButton(name, args[1] == "down")) {
        std::vector<std::string> names;
        for (const auto& b : state.settings().buttons)
            names.push_back(b.name);
        throw ConsoleError("no button \"" + name + "\" in content/input.json (it has " + listed(names) + ")");
    }
    return okReply();
}

Reply Console::axis(const std::vector<std::string>& args) {
    if (args.size() != 2) throw ConsoleError("usage: axis NAME VALUE");
    const std::string name = inputName(args[0]);
    platform::InputState& state = inputState();
    // The name is tested before the value, so a misspelt axis is reported with the list of known
    // ones even if the number is wrong too.
    if (!state.hasAxis(name)) {
        std::vector<std::string> names;
        for (const auto& a : state.settings().axes)
            names.push_back(a.name);
        throw ConsoleError("no axis \"" + name + "\" in content/input.json (it has " + listed(names) + ")");
    }
    const Value v = numberArgument(evaluator_, args[1]);
    if (!v.isNumber() || !(v.asFloat() >= -1 && v.asFloat() <= 1))
        throw ConsoleError("axis takes a value from -1 to 1, got " + args[1]);
    state.setAxis(name, static_cast<float>(v.asFloat()));
    return okReply();
}

// Each finger has to go down, then move any number of times, then up, and fingers_ remembers which
// are down. Arguments are checked before that map or the input changes, so a refused command
// leaves both as they were. An example is touch 0 640 360 down, the middle of the reference
// screen.
Reply Console::touch(const std::vector<std::string>& args) {
    if (args.size() != 4 || (args[3] != "down" && args[3] != "move" && args[3] != "up"))
        throw ConsoleError("usage: touch FINGER X Y down|move|up");
    const Value finger = numberArgument(evaluator_, args[0]);
    if (finger.kind() != Value::Kind::Int || finger.asInt() < 0 || finger.asInt() > maxFinger)
        throw ConsoleError("touch takes a finger from 0 to " + std::to_string(maxFinger) + ", got " +
                           args[0]);
    auto coordinate = [&](const std::string& text, const char* axisName, double most) {
        const Value v = numberArgument(evaluator_, text);
        if (!v.isNumber() || !(v.asFloat() >= 0 && v.asFloat() <= most))
            throw ConsoleError(std::string("touch takes ") + axisName + " from 0 to " +
                               platform::formatNumber(most) + " (the 1280 x 720 screen), got " + text);
        return static_cast<float>(v.asFloat());
    };
    const glm::vec2 at(coordinate(args[1], "X", 1280), coordinate(args[2], "Y", 720));
    const int id = static_cast<int>(finger.asInt());
    inputState(); // no input, no touch
    const bool isDown = fingers_.count(id) > 0;
    // Commands speak in the 1280 x 720 reference screen whatever the window size, while the input
    // takes pixels. fingers_ keeps the reference position.
    const glm::vec2 pixels = platform::ui::referenceToPixels(at);
    if (args[3] == "down") {
        if (isDown) throw ConsoleError("finger " + args[0] + " is already down; lift it first");
        fingers_[id] = at;
        platform::Input::setTouch(id, pixels, platform::TouchPhase::Began);
    } else {
        if (!isDown) throw ConsoleError("finger " + args[0] + " is not down");
        if (args[3] == "move") {
            fingers_[id] = at;
            platform::Input::setTouch(id, pixels, platform::TouchPhase::Moved);
        } else {
            fingers_.erase(id);
            platform::Input::setTouch(id, pixels, platform::TouchPhase::Ended);
        }
    }
    return okReply();
}

Reply Console::release() {
    platform::InputState& state = inputState();
    // Through the touch route, so the controls and buttons a finger held let go of it too.
    std::vector<platform::Touch> live;
    for (const platform::Touch& t : state.touches())
        if (t.phase != platform::TouchPhase::Ended && t.phase != platform::TouchPhase::Cancelled)
            live.push_back(t);
    for (const platform::Touch& t : live)
        platform::Input::setTouch(t.id, t.position, platform::TouchPhase::Cancelled);
    // Forgetting the fingers lets a later touch put the same ones down again; otherwise it would
    // be told they are already down.
    fingers_.clear();
    state.releaseAll();
    return okReply();
}

Reply Console::frameTime(const std::vector<std::string>& args) {
    if (args.size() != 1) throw ConsoleError("usage: dt SECONDS");
    const Value v = numberArgument(evaluator_, args[0]);
    // Zero is refused because run and until wait for the clock to reach an end, and frames of no
    // length would not bring it nearer. The new length counts from the next frame on.
    if (!v.isNumber() || !(v.asFloat() > 0 && v.asFloat() <= maxFrameSeconds))
        throw ConsoleError("dt takes seconds above 0 and at most " + platform::formatNumber(maxFrameSeconds) +
                           ", got " + args[0]);
    frameSeconds_ = v.asFloat();
    return okReply();
}

Reply Console::events() {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (auto& e : engine_.events().drain())
        list.push_back(std::move(e));
    // Without an indent argument dump writes the array on a single line, with newlines inside
    // strings escaped, so the answer stays one line. With no events it is [].
    return {true, list.dump()};
}

} // namespace app
