/*
 * Turns the JSON of one animation controller into an AnimationControllerDefinition, and answers
 * name lookups and track sampling on the result. Parsing follows the references: parameters come
 * first because tracks and conditions point at them, then states, then the entry state and
 * transitions, which point at states. The readers check a value's shape before using it and pass a
 * growing item path down, so an error can say where it sits. References are stored as indices into
 * the definition's vectors, so those vectors must not be reordered afterwards. The first mistake
 * throws, so a half-filled definition never reaches the caller.
 */
#include "platform/anim/AnimationControllerDefinition.h"

#include "platform/core/Engine.h"
#include "platform/core/NumberRange.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace platform {

using nlohmann::json;

namespace {

// Refused as a state name in states() and turned into an empty `from` in transition(); both must
// test the same word.
constexpr const char* anyState = "any";

// Keeps quoted values to 40 characters: a longer dump is cut to 37 plus the three dots.
std::string shortJson(const json& j) {
    std::string s = j.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Reads one file, carrying its label so every mistake names the file and the item.
class Parser {
  public:
    explicit Parser(const std::string& label) : label_(label) {}

    // Never returns, so callers go on after a failed check without an else. An empty item, used
    // for the document as a whole, leaves out the middle part of the message.
    [[noreturn]] void fail(const std::string& item, const std::string& what) const {
        throw ContentError(label_ + (item.empty() ? "" : ": " + item) + ": " + what);
    }

    // Expects an object, so callers check that first. A misspelt "lop" in the clip of state Run is
    // reported as "states.Run.clip.lop: unknown key" instead of being silently ignored.
    void onlyKeys(const json& j, std::initializer_list<const char*> known, const std::string& item) const {
        for (const auto& [key, value] : j.items()) {
            const bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
            if (!ok) fail(item.empty() ? key : item + "." + key, "unknown key");
        }
    }

    const json& object(const json& j, const std::string& item) const {
        if (!j.is_object()) fail(item, "expected an object, got " + shortJson(j));
        return j;
    }
    // Refusing the empty string here lets callers rely on at least one character, as the path
    // check in track() does.
    std::string string(const json& j, const std::string& item) const {
        if (!j.is_string() || j.get<std::string>().empty())
            fail(item, "expected a non-empty string, got " + shortJson(j));
        return j.get<std::string>();
    }
    double number(const json& j, const std::string& item) const {
        if (!j.is_number()) fail(item, "expected a number, got " + shortJson(j));
        return j.get<double>();
    }
    bool boolean(const json& j, const std::string& item) const {
        if (!j.is_boolean()) fail(item, "expected true or false, got " + shortJson(j));
        return j.get<bool>();
    }

    // The JSON library keeps object keys sorted, so indices follow the order of names, not of the
    // file. Object keys are also unique, so a name leads to one parameter.
    void parameters(const json& j, AnimationControllerDefinition& out) const {
        object(j, "parameters");
        for (const auto& [name, body] : j.items()) {
            const std::string item = "parameters." + name;
            object(body, item);
            onlyKeys(body, {"type", "default"}, item);
            if (!body.contains("type")) fail(item + ".type", "missing (bool, float, int or trigger)");
            const std::string type = string(body["type"], item + ".type");
            AnimationParameter p{name, AnimationParameterKind::Bool, 0};
            if (type == "bool")
                p.kind = AnimationParameterKind::Bool;
            else if (type == "float")
                p.kind = AnimationParameterKind::Float;
            else if (type == "int")
                p.kind = AnimationParameterKind::Int;
            else if (type == "trigger")
                p.kind = AnimationParameterKind::Trigger;
            else
                fail(item + ".type", "\"" + type + "\" is not one of bool, float, int, trigger");
            // The kind has to be settled before this, as operand() reads the default by it. Left
            // out, the default stays 0; a trigger with true starts at 1.
            if (body.contains("default"))
                p.defaultValue = operand(body["default"], p.kind, item + ".default");
            out.parameters.push_back(std::move(p));
        }
    }

    // A value of the parameter's kind: a default, or what a condition compares with.
    double operand(const json& j, AnimationParameterKind kind, const std::string& item) const {
        // All kinds share one double, so conditions and defaults need a single field. An int fits
        // in it without rounding.
        switch (kind) {
        case AnimationParameterKind::Bool:
        case AnimationParameterKind::Trigger:
            return boolean(j, item) ? 1 : 0;
        case AnimationParameterKind::Int: {
            const double v = number(j, item);
            if (!fitsIn<int>(v))
                fail(item, "expected a whole number " + rangeOf<int>() + ", got " + shortJson(j));
            return v;
        }
        case AnimationParameterKind::Float: {
            // Held at float precision, as setFloat stores them, so "equals": 0.1 can hold.
            const double v = number(j, item);
            // The range is tested before the cast, since converting a double beyond float's range
            // is undefined.
            if (!fitsIn<float>(v)) fail(item, "expected " + rangeOf<float>() + ", got " + shortJson(j));
            // 0.1 becomes about 0.1000000015 when widened back to double, which the unrounded 0.1
            // would not equal.
            return static_cast<float>(v);
        }
        }
        // Reached only by a value outside the enumerators, as the cases above all return or throw.
        return 0;
    }

    void states(const json& j, AnimationControllerDefinition& out) const {
        object(j, "states");
        if (j.empty()) fail("states", "a controller needs at least one state");
        for (const auto& [name, body] : j.items()) {
            const std::string item = "states." + name;
            // transition() would read such a name in "from" as every state, leaving no way to
            // start a transition from this one alone.
            if (name == anyState) fail(item, "\"any\" is kept for transitions from every state");
            object(body, item);
            onlyKeys(body, {"clip"}, item);
            if (!body.contains("clip")) fail(item + ".clip", "missing");
            // The definition is passed on while its states are still being filled in; clip() and
            // track() read only the parameters, which are complete by now.
            out.states.push_back({name, clip(body["clip"], name, item + ".clip", out)});
        }
    }

    AnimationClip clip(const json& j, const std::string& stateName, const std::string& item,
                       const AnimationControllerDefinition& def) const {
        object(j, item);
        onlyKeys(j, {"name", "length", "loop", "events", "tracks"}, item);
        AnimationClip c;
        c.name = j.contains("name") ? string(j["name"], item + ".name") : stateName;
        if (!j.contains("length")) fail(item + ".length", "missing (seconds)");
        // Read before events and tracks, whose times are checked against it.
        c.length = number(j["length"], item + ".length");
        // Normalised time divides by the length, so zero cannot be let through.
        if (!(c.length > 0)) fail(item + ".length", "must be above 0");
        if (j.contains("loop")) c.loop = boolean(j["loop"], item + ".loop");
        if (j.contains("events")) {
            if (!j["events"].is_array()) fail(item + ".events", "expected an array of events");
            for (std::size_t i = 0; i < j["events"].size(); ++i)
                c.events.push_back(
                    event(j["events"][i], c.length, item + ".events[" + std::to_string(i) + "]"));
        }
        if (j.contains("tracks")) {
            if (!j["tracks"].is_array()) fail(item + ".tracks", "expected an array of tracks");
            for (std::size_t i = 0; i < j["tracks"].size(); ++i)
                c.tracks.push_back(
                    track(j["tracks"][i], c.length, def, item + ".tracks[" + std::to_string(i) + "]"));
        }
        // Stable, so events at the same time keep their file order: 0.6 A, 0.2 B, 0.6 C becomes B,
        // A, C.
        std::stable_sort(c.events.begin(), c.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return c;
    }

    AnimationTrack track(const json& j, double length, const AnimationControllerDefinition& def,
                         const std::string& item) const {
        object(j, item);
        onlyKeys(j, {"path", "property", "by", "keys"}, item);
        AnimationTrack t;
        if (!j.contains("path")) fail(item + ".path", "missing (the child to move, e.g. \"Body/ArmLeft\")");
        t.path = string(j["path"], item + ".path");
        // Rules out empty child names, as in "/Body", "Body/" or "Body//ArmLeft".
        if (t.path.front() == '/' || t.path.back() == '/' || t.path.find("//") != std::string::npos)
            fail(item + ".path", "\"" + t.path + "\" is not a path of child names (\"Body/ArmLeft\")");
        if (!j.contains("property")) fail(item + ".property", "missing (position, rotation or scale)");
        const std::string property = string(j["property"], item + ".property");
        if (property == "position")
            t.property = AnimatedProperty::Position;
        else if (property == "rotation")
            t.property = AnimatedProperty::Rotation;
        else if (property == "scale")
            t.property = AnimatedProperty::Scale;
        else
            fail(item + ".property", "\"" + property + "\" is not one of position, rotation, scale");
        // Must come before the keys, because it decides whether their positions are clip times or
        // parameter values.
        if (j.contains("by")) {
            const std::string name = string(j["by"], item + ".by");
            const auto index = def.findParameter(name);
            if (!index) fail(item + ".by", "unknown parameter \"" + name + "\"");
            if (def.parameters[*index].kind != AnimationParameterKind::Float)
                fail(item + ".by", "\"" + name + "\" is not a float parameter");
            t.by = index;
        }
        // sample() reads the first and last key unconditionally, so an empty list must not get
        // past here.
        if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
            fail(item + ".keys", "expected a non-empty array of keys [at, x, y, z]");
        for (std::size_t i = 0; i < j["keys"].size(); ++i) {
            const std::string keyItem = item + ".keys[" + std::to_string(i) + "]";
            const json& k = j["keys"][i];
            if (!k.is_array() || k.size() != 4) fail(keyItem, "expected [at, x, y, z], got " + shortJson(k));
            AnimationKey key;
            key.at = number(k[0], keyItem);
            for (int axis = 0; axis < 3; ++axis) {
                const double v = number(k[axis + 1], keyItem);
                if (!fitsIn<float>(v))
                    fail(keyItem, "expected " + rangeOf<float>() + ", got " + shortJson(k));
                key.value[axis] = static_cast<float>(v);
            }
            // Only clip time is bounded. With "by", positions are parameter values and may be
            // negative, such as -1 to 1 for steering.
            if (!t.by && (key.at < 0 || key.at > length))
                fail(keyItem, "its time must be from 0 to the clip's length");
            // sample() relies on this order. Equal positions are allowed and make the value jump
            // there.
            if (!t.keys.empty() && key.at < t.keys.back().at)
                fail(keyItem, "keys must come in ascending order");
            // Tests the floats as stored, so a number that narrowing turns into 0 is refused too.
            // One bad axis is enough.
            if (t.property == AnimatedProperty::Scale &&
                !(key.value.x > 0 && key.value.y > 0 && key.value.z > 0))
                fail(keyItem, "a scale must be above 0 on every axis");
            t.keys.push_back(key);
        }
        return t;
    }

    AnimationEvent event(const json& j, double length, const std::string& item) const {
        object(j, item);
        onlyKeys(j, {"time", "operation", "argument"}, item);
        AnimationEvent e;
        if (!j.contains("time")) fail(item + ".time", "missing (seconds into the clip)");
        e.time = number(j["time"], item + ".time");
        // Both ends count: with a length of 0.8, an event at 0.8 is accepted and one at 0.81 is
        // refused.
        if (e.time < 0 || e.time > length) fail(item + ".time", "must be from 0 to the clip's length");
        if (!j.contains("operation")) fail(item + ".operation", "missing");
        e.operation = string(j["operation"], item + ".operation");
        if (j.contains("argument")) {
            const json& a = j["argument"];
            // Integers must be tested before numbers in general, since is_number() is true for
            // them too and 1 would end up as a double. An explicit null passes and means the same
            // as leaving the argument out.
            if (a.is_boolean())
                e.argument = a.get<bool>();
            else if (a.is_number_integer())
                e.argument = a.get<std::int64_t>();
            else if (a.is_number())
                e.argument = a.get<double>();
            else if (a.is_string())
                e.argument = a.get<std::string>();
            else if (!a.is_null())
                fail(item + ".argument", "expected a bool, number or string, got " + shortJson(a));
        }
        return e;
    }

    // Needs the complete list of states, so it can only be used once states() has run.
    std::size_t stateIndex(const json& j, const AnimationControllerDefinition& def,
                           const std::string& item) const {
        const std::string name = string(j, item);
        const auto index = def.findState(name);
        if (!index) fail(item, "unknown state \"" + name + "\"");
        return *index;
    }

    AnimationTransition transition(const json& j, const AnimationControllerDefinition& def,
                                   const std::string& item) const {
        object(j, item);
        onlyKeys(j, {"from", "to", "conditions", "exitTime"}, item);
        AnimationTransition t;
        if (!j.contains("from")) fail(item + ".from", "missing (a state, or \"any\")");
        // The string test comes first so that a number or object here goes to stateIndex() and
        // gets a ContentError with the item's path, not the JSON library's own exception.
        if (!(j["from"].is_string() && j["from"].get<std::string>() == anyState))
            t.from = stateIndex(j["from"], def, item + ".from");
        if (!j.contains("to")) fail(item + ".to", "missing");
        t.to = stateIndex(j["to"], def, item + ".to");
        if (j.contains("exitTime")) {
            t.exitTime = number(j["exitTime"], item + ".exitTime");
            // There is no upper limit: normalised time counts past 1, so 2.25 means a quarter into
            // the third pass.
            if (*t.exitTime < 0) fail(item + ".exitTime", "must not be negative");
        }
        if (j.contains("conditions")) {
            if (!j["conditions"].is_array()) fail(item + ".conditions", "expected an array of conditions");
            for (std::size_t i = 0; i < j["conditions"].size(); ++i) {
                t.conditions.push_back(
                    condition(j["conditions"][i], def, item + ".conditions[" + std::to_string(i) + "]"));
                // One trigger among the conditions is enough to set the flag, which saves users of
                // the transition from searching them.
                if (def.parameters[t.conditions.back().parameter].kind == AnimationParameterKind::Trigger)
                    t.usesTrigger = true;
            }
        }
        // With neither, nothing would hold the transition back. An empty "conditions" array counts
        // as none.
        if (t.conditions.empty() && !t.exitTime) fail(item, "a transition needs conditions or an exit time");
        return t;
    }

    AnimationCondition condition(const json& j, const AnimationControllerDefinition& def,
                                 const std::string& item) const {
        object(j, item);
        onlyKeys(j, {"parameter", "equals", "greater", "less"}, item);
        if (!j.contains("parameter")) fail(item + ".parameter", "missing");
        const std::string name = string(j["parameter"], item + ".parameter");
        const auto index = def.findParameter(name);
        if (!index) fail(item + ".parameter", "unknown parameter \"" + name + "\"");
        const AnimationParameter& p = def.parameters[*index];
        // Already the finished result for a trigger; the other kinds overwrite the test and
        // operand below.
        AnimationCondition c{*index, AnimationTest::TriggerSet, 0};

        const char* tests[] = {"equals", "greater", "less"};
        int given = 0;
        // Counting catches both none and several: {"greater": 1, "less": 5} gives 2 and is
        // refused. A range takes two conditions on the same parameter.
        for (const char* key : tests)
            given += j.contains(key) ? 1 : 0;
        if (p.kind == AnimationParameterKind::Trigger) {
            if (given != 0)
                fail(item, "a trigger condition holds while \"" + name + "\" is set: it takes no test");
            return c;
        }
        if (given != 1) fail(item, "give exactly one of equals, greater, less");
        // Exactly one test is present by now, so a missing "equals" means "greater" or "less" was
        // given.
        if (p.kind == AnimationParameterKind::Bool && !j.contains("equals"))
            fail(item, "a bool parameter can only be tested with \"equals\"");
        for (const char* key : tests) {
            if (!j.contains(key)) continue;
            // Compares pointers, not text. That works because key is copied from the tests array
            // itself; comparing with a literal written here would not be reliable.
            c.test = key == tests[0]   ? AnimationTest::Equals
                     : key == tests[1] ? AnimationTest::Greater
                                       : AnimationTest::Less;
            // Read by the parameter's kind, so an int parameter cannot be compared with 2.5, nor a
            // bool with 1.
            c.operand = operand(j[key], p.kind, item + "." + key);
        }
        return c;
    }

  private:
    // Only a reference: the label must outlive the parser and stay where it is.
    const std::string& label_;
};

} // namespace

// Takes the first key at or past the position and blends from the one before it. With keys 0, 35,
// 0 at 0, 0.4, 0.8, sampling at 0.6 passes the key at 0.4, gets f = 0.2 / 0.4 = 0.5 and returns 35
// - 35 * 0.5 = 17.5. A single key gives its value everywhere.
glm::vec3 AnimationTrack::sample(double at) const {
    if (at <= keys.front().at) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& a = keys[i - 1];
        const AnimationKey& b = keys[i];
        // With two keys at 0.4, sampling at exactly 0.4 stops at the earlier one; anything later
        // skips both and blends from the second, which makes the jump.
        if (at > b.at) continue;
        const double span = b.at - a.at;
        const float f = span > 0 ? static_cast<float>((at - a.at) / span) : 1.0f;
        return a.value + (b.value - a.value) * f;
    }
    return keys.back().value;
}

// Exact, case-sensitive match. Index 0 is a valid result, so callers must test whether the
// optional holds a value, not the number in it.
std::optional<std::size_t> AnimationControllerDefinition::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return i;
    return std::nullopt;
}

std::optional<std::size_t> AnimationControllerDefinition::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return i;
    return std::nullopt;
}

AnimationControllerDefinition AnimationControllerDefinition::parse(const json& doc, std::string label) {
    AnimationControllerDefinition def;
    def.label = std::move(label);
    // Keeps a reference to def.label, so the label is set first and def stays in place until
    // parsing ends.
    const Parser p(def.label);
    if (!doc.is_object()) p.fail("", "a controller file is an object with \"entry\" and \"states\"");
    p.onlyKeys(doc, {"parameters", "entry", "states", "transitions"}, "");
    // Has to precede the states: a track's "by" is looked up among the parameters while its state
    // is read.
    if (doc.contains("parameters")) p.parameters(doc["parameters"], def);
    if (!doc.contains("states")) p.fail("states", "missing");
    p.states(doc["states"], def);
    if (!doc.contains("entry")) p.fail("entry", "missing (the state to start in)");
    // Named explicitly because states are stored in name order, so the first one in the file need
    // not have index 0.
    def.entry = p.stateIndex(doc["entry"], def, "entry");

    if (doc.contains("transitions")) {
        const json& list = doc["transitions"];
        if (!list.is_array()) p.fail("transitions", "expected an array of transitions");
        // Split in two so any-state transitions can go first while file order holds within each
        // group: Idle to Run, any to Jump, Jump to Idle is stored as any to Jump, Idle to Run,
        // Jump to Idle.
        std::vector<AnimationTransition> fromAny, fromState;
        for (std::size_t i = 0; i < list.size(); ++i) {
            AnimationTransition t = p.transition(list[i], def, "transitions[" + std::to_string(i) + "]");
            (t.from ? fromState : fromAny).push_back(std::move(t));
        }
        def.transitions = std::move(fromAny);
        def.transitions.insert(def.transitions.end(), fromState.begin(), fromState.end());
    }
    return def;
}

} // namespace platform
