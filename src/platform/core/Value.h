#pragma once
// A dynamically typed value: what reflection reads from and writes to fields, what operations take as
// arguments, and what the console prints and compares.
#include "platform/core/Handles.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class TypeInfo;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

class Value;
using ValueArray = std::vector<Value>;

// A small record (a struct with declared fields), its fields in declaration order.
struct RecordValue {
    const TypeInfo* type = nullptr;
    std::vector<Value> fields;
};

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, Vec2, Vec3, Color, Object, Component, Template, Array, Record };

    Value() = default;
    Value(bool v) : data_(v) {}                          // NOLINT
    Value(int v) : data_(static_cast<std::int64_t>(v)) {} // NOLINT
    Value(std::int64_t v) : data_(v) {}                  // NOLINT
    Value(float v) : data_(static_cast<double>(v)) {}    // NOLINT
    Value(double v) : data_(v) {}                        // NOLINT
    Value(std::string v) : data_(std::move(v)) {}        // NOLINT
    Value(const char* v) : data_(std::string(v)) {}      // NOLINT
    Value(glm::vec2 v) : data_(v) {}                     // NOLINT
    Value(glm::vec3 v) : data_(v) {}                     // NOLINT
    Value(Color v) : data_(v) {}                         // NOLINT
    Value(ObjectRef v) : data_(v) {}                     // NOLINT
    Value(ComponentRef v) : data_(v) {}                  // NOLINT
    Value(TemplateRef v) : data_(std::move(v)) {}        // NOLINT
    Value(ValueArray v) : data_(std::move(v)) {}         // NOLINT
    Value(RecordValue v) : data_(std::move(v)) {}        // NOLINT

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }

    bool asBool() const { return std::get<bool>(data_); }
    std::int64_t asInt() const { return std::get<std::int64_t>(data_); }
    // Ints widen to floats; anything else throws std::bad_variant_access.
    double asFloat() const {
        return kind() == Kind::Int ? static_cast<double>(asInt()) : std::get<double>(data_);
    }
    const std::string& asString() const { return std::get<std::string>(data_); }
    glm::vec2 asVec2() const { return std::get<glm::vec2>(data_); }
    glm::vec3 asVec3() const { return std::get<glm::vec3>(data_); }
    Color asColor() const { return std::get<Color>(data_); }
    const ObjectRef& asObject() const { return std::get<ObjectRef>(data_); }
    const ComponentRef& asComponent() const { return std::get<ComponentRef>(data_); }
    const TemplateRef& asTemplate() const { return std::get<TemplateRef>(data_); }
    const ValueArray& asArray() const { return std::get<ValueArray>(data_); }
    ValueArray& asArray() { return std::get<ValueArray>(data_); }
    const RecordValue& asRecord() const { return std::get<RecordValue>(data_); }
    RecordValue& asRecord() { return std::get<RecordValue>(data_); }

    // The console's printed form: ints, floats with up to six decimals, true/false, JSON-quoted strings,
    // null, an object's path, a component as PATH:Type, vectors as (x, y, z).
    std::string format() const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, glm::vec2, glm::vec3, Color,
                 ObjectRef, ComponentRef, TemplateRef, ValueArray, RecordValue>
        data_;
};

const char* kindName(Value::Kind kind);
std::string formatNumber(double value);

} // namespace platform
