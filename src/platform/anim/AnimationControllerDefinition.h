#pragma once
// One animation controller as read from content/animations/NAME.json. Parsed once, then shared read-only by
// every AnimationController that names it.
//
// The file:
//   {
//     "parameters": {                                  (optional)
//       "Running": {"type": "bool", "default": false},  type: bool, float, int or trigger;
//       "Speed":   {"type": "float", "default": 0},     default: false / 0 when left out
//       "Jump":    {"type": "trigger"}
//     },
//     "entry": "Idle",                                  the state a controller starts in
//     "states": {
//       "Idle": {"clip": {"name": "idle", "length": 1.0, "loop": true}},
//       "Run":  {"clip": {"length": 0.8, "loop": true,   clip name defaults to the state's name
//                         "events": [{"time": 0.2, "operation": "Footstep"},
//                                    {"time": 0.6, "operation": "Footstep", "argument": 1}]}}
//     },
//     "transitions": [                                  (optional) tried in file order, any-state ones first
//       {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running", "equals": true}]},
//       {"from": "any",  "to": "Jump", "conditions": [{"parameter": "Jump"}]},
//       {"from": "Jump", "to": "Idle", "exitTime": 1.0}
//     ]
//   }
//
// A condition names a parameter and one test: bools take "equals"; floats and ints take one of "equals",
// "greater" or "less"; a trigger takes none (it holds while the trigger is set). All conditions of a
// transition must hold, and its exit time too when it has one. A transition needs conditions or an exit time.
// "any" is reserved for transitions from every state, so no state may be called that.
//
// A clip may also move the parts of the animated object: "tracks" place child scene objects over time.
//   "tracks": [{"path": "Body/ArmLeft", "property": "rotation",
//               "keys": [[0, 0, 0, 0], [0.4, 35, 0, 0], [0.8, 0, 0, 0]]},
//              {"path": "FrontLeftWheel", "property": "rotation", "by": "steer",
//               "keys": [[-1, 0, -30, 0], [1, 0, 30, 0]]}]
// "path" names a child (or deeper descendant) by names from the animated object; "property" is its local
// "position", "rotation" (Euler degrees, yaw then pitch then roll, as in scene files) or "scale". Each key is
// [at, x, y, z]; values between keys are interpolated linearly, component by component (so rotation keys
// 0 and 360 make one full turn), and hold at the first and last key. "at" is seconds into the clip (0 to
// its length, ascending; a looping clip wraps), or, with "by", the value of that float parameter.
#include "platform/core/Value.h"

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimationParameterKind { Bool, Float, Int, Trigger };

struct AnimationParameter {
    std::string name;
    AnimationParameterKind kind = AnimationParameterKind::Bool;
    double defaultValue = 0; // bools and triggers as 0 or 1
};

struct AnimationEvent {
    double time = 0; // seconds into the clip
    std::string operation;
    Value argument; // null: the operation is called with none
};

enum class AnimatedProperty { Position, Rotation, Scale };

struct AnimationKey {
    double at = 0; // seconds into the clip, or the driving parameter's value
    glm::vec3 value{0.0f};
};

struct AnimationTrack {
    std::string path; // of a descendant of the animated object, by names
    AnimatedProperty property = AnimatedProperty::Position;
    std::optional<std::size_t> by;  // a float parameter that places the keys instead of clip time
    std::vector<AnimationKey> keys; // at least one, ascending

    // The value at `at`, held at both ends.
    glm::vec3 sample(double at) const;
};

struct AnimationClip {
    std::string name;
    double length = 1; // seconds, above 0
    bool loop = false;
    std::vector<AnimationEvent> events; // sorted by time
    std::vector<AnimationTrack> tracks;
};

struct AnimationState {
    std::string name;
    AnimationClip clip;
};

enum class AnimationTest { TriggerSet, Equals, Greater, Less };

struct AnimationCondition {
    std::size_t parameter = 0;
    AnimationTest test = AnimationTest::TriggerSet;
    double operand = 0;
};

struct AnimationTransition {
    std::optional<std::size_t> from; // empty: from any state
    std::size_t to = 0;
    std::vector<AnimationCondition> conditions;
    std::optional<double> exitTime; // normalised time of the source clip
    bool usesTrigger = false;
};

struct AnimationControllerDefinition {
    std::string label; // "content/animations/NAME.json", for messages
    std::vector<AnimationParameter> parameters;
    std::vector<AnimationState> states;
    std::vector<AnimationTransition> transitions; // any-state ones first, then in file order
    std::size_t entry = 0;

    std::optional<std::size_t> findParameter(std::string_view name) const;
    std::optional<std::size_t> findState(std::string_view name) const;

    // Throws ContentError "LABEL: ITEM: what is wrong" for the first mistake.
    static AnimationControllerDefinition parse(const nlohmann::json& doc, std::string label);
};

} // namespace platform
