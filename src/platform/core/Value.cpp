#include "platform/core/Value.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>

namespace platform {

const char* kindName(Value::Kind kind) {
    switch (kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return "a boolean";
    case Value::Kind::Int: return "a whole number";
    case Value::Kind::Float: return "a number";
    case Value::Kind::String: return "a string";
    case Value::Kind::Vec2: return "a 2-vector";
    case Value::Kind::Vec3: return "a 3-vector";
    case Value::Kind::Color: return "a colour";
    case Value::Kind::Object: return "an object";
    case Value::Kind::Component: return "a component";
    case Value::Kind::Template: return "a template";
    case Value::Kind::Array: return "an array";
    case Value::Kind::Record: return "a record";
    }
    return "?";
}

std::string formatNumber(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

namespace {
template <class V> std::string formatVector(const V& v, int n) {
    std::string out = "(";
    for (int i = 0; i < n; ++i) {
        if (i) out += ", ";
        out += formatNumber(v[i]);
    }
    return out + ")";
}
} // namespace

std::string Value::format() const {
    switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return asBool() ? "true" : "false";
    case Kind::Int: return std::to_string(asInt());
    case Kind::Float: return formatNumber(asFloat());
    case Kind::String: return nlohmann::json(asString()).dump();
    case Kind::Vec2: return formatVector(asVec2(), 2);
    case Kind::Vec3: return formatVector(asVec3(), 3);
    case Kind::Color: {
        const Color c = asColor();
        return formatVector(glm::vec4(c.r, c.g, c.b, c.a), 4);
    }
    case Kind::Object: {
        const SceneObject* o = asObject().get();
        return o ? o->path() : "null";
    }
    case Kind::Component: {
        Component* c = asComponent().get();
        return c ? c->object().path() + ":" + c->type().name : "null";
    }
    case Kind::Template: return asTemplate().empty() ? "null" : nlohmann::json(asTemplate().name).dump();
    case Kind::Array: {
        std::string out = "[";
        for (std::size_t i = 0; i < asArray().size(); ++i) out += (i ? ", " : "") + asArray()[i].format();
        return out + "]";
    }
    case Kind::Record: {
        const RecordValue& r = asRecord();
        std::string out = "{";
        for (std::size_t i = 0; i < r.fields.size(); ++i) {
            if (i) out += ", ";
            out += (r.type && i < r.type->fields.size() ? r.type->fields[i].name : "?") + ": " + r.fields[i].format();
        }
        return out + "}";
    }
    }
    return "?";
}

} // namespace platform
