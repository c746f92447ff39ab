#pragma once
// The console's expressions: scene, timescale, time, realtime, frame, pref:KEY, preff:KEY, /object/paths,
// @Type and @Type#K, PATH:Type, Type::field, then .member and [K] chains. A place can be read and, where it
// makes sense, written.
#include "platform/core/Value.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace platform {
class Engine;
class SceneObject;
class Component;
} // namespace platform

namespace app {

struct ConsoleError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Place {
    platform::Value value;
    platform::SceneObject* object = nullptr;       // when the place is an object
    platform::Component* component = nullptr;      // when the place is a component
    std::function<void(const platform::Value&)> assign; // empty: read-only; throws ConsoleError
};

class ExpressionEvaluator {
public:
    explicit ExpressionEvaluator(platform::Engine& engine) : engine_(engine) {}
    Place evaluate(const std::string& expression) const;
    // A literal (number, true/false/null, "string", (x, y, z), /path, /path:Type) or else an expression.
    platform::Value parseValue(const std::string& text) const;

private:
    Place base(const std::string& text, std::size_t& pos) const;
    Place member(Place place, const std::string& name) const;
    Place index(Place place, long long k) const;
    Place objectPlace(platform::SceneObject* object) const;
    Place componentPlace(platform::Component* component) const;
    platform::SceneObject* resolveObjectPrefix(const std::string& text, std::size_t& pos) const;

    platform::Engine& engine_;
};

// ==, !=, <, <=, >, >=, ~=. Throws ConsoleError for an operator that does not apply.
bool compareValues(const platform::Value& left, const std::string& op, const platform::Value& right);
bool isComparison(const std::string& token);

} // namespace app
