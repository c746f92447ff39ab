/*
 * Turns dynamically typed values into text. Value::format() picks a form by kind and calls itself
 * for the items of arrays and records, so nested values print in full. Numbers, alone or inside
 * vectors and colours, go through formatNumber(), which keeps their look the same everywhere.
 * kindName() gives the kind alone, worded with its article to fit into a sentence.
 */
#include "platform/core/Value.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {

const char* kindName(Value::Kind kind) {
    switch (kind) {
    case Value::Kind::Null:
        return "null";
    case Value::Kind::Bool:
        return "a boolean";
    case Value::Kind::Int:
        return "a whole number";
    case Value::Kind::Float:
        return "a number";
    case Value::Kind::String:
        return "a string";
    case Value::Kind::Vec2:
        return "a 2-vector";
    case Value::Kind::Vec3:
        return "a 3-vector";
    case Value::Kind::Color:
        return "a colour";
    case Value::Kind::Object:
        return "an object";
    case Value::Kind::Component:
        return "a component";
    case Value::Kind::Template:
        return "a template";
    case Value::Kind::Array:
        return "an array";
    case Value::Kind::Record:
        return "a record";
    }
    return "?";
}

// Six decimals serve the numbers a game holds. Past 1e15 they would print a wall of digits, and below 1e-6
// they would print 0, so those print in exponent form with the fewest digits that read back as the same
// double ("1e+70", "2.5e-7").
std::string formatNumber(double value) {
    // These must leave first: they print without an 'e', which the exponent branch relies on to
    // split its text, and a NaN never equals itself, so the read-back test could not succeed.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[64];
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e15 || (magnitude > 0 && magnitude < 1e-6)) {
        // `digits` counts those after the point. For 2.5e-7, zero digits do not read back as the
        // same double, and one gives "2.5e-07", which does. Sixteen, making 17 significant digits,
        // are enough for any double, so the loop always ends on an exact text.
        for (int digits = 0; digits <= 17; ++digits) {
            std::snprintf(buffer, sizeof buffer, "%.*e", digits, value);
            if (std::strtod(buffer, nullptr) == value) break;
        }
        // "1.50e-07" -> "1.5e-7": no trailing zeros in the mantissa, no leading zeros in the exponent.
        std::string s = buffer;
        const std::size_t e = s.find('e');
        std::string mantissa = s.substr(0, e);
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0')
                mantissa.pop_back();
            if (mantissa.back() == '.') mantissa.pop_back();
        }
        // Skips the 'e' and the sign, which is put back below. The size test keeps the last digit
        // of the exponent.
        std::string exponent = s.substr(e + 2);
        while (exponent.size() > 1 && exponent.front() == '0')
            exponent.erase(0, 1);
        return mantissa + "e" + s[e + 1] + exponent;
    }
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string s = buffer;
    // "2.500000" becomes "2.5" and "100.000000" becomes "100.", then "100": the point stops the
    // loop before it reaches the zeros of the whole part.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // Only negative zero gets here as "-0", since other values this small took the exponent
    // branch.
    if (s == "-0") s = "0";
    return s;
}

namespace {
// Components are floats widened to double; six decimals hide the widening error, so 0.1f prints as
// 0.1.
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
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return asBool() ? "true" : "false";
    case Kind::Int:
        return std::to_string(asInt());
    case Kind::Float:
        return formatNumber(asFloat());
    case Kind::String:
        // dump() adds the quotes and escapes those inside the text. It throws if the string is not
        // valid UTF-8.
        return nlohmann::json(asString()).dump();
    case Kind::Vec2:
        return formatVector(asVec2(), 2);
    case Kind::Vec3:
        return formatVector(asVec3(), 3);
    case Kind::Color: {
        const Color c = asColor();
        // Copied to a vec4 because formatVector() needs indexing, which Color lacks; alpha comes
        // last.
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
    case Kind::Template:
        return asTemplate().empty() ? "null" : nlohmann::json(asTemplate().name).dump();
    case Kind::Array: {
        std::string out = "[";
        for (std::size_t i = 0; i < asArray().size(); ++i)
            out += (i ? ", " : "") + asArray()[i].format();
        return out + "]";
    }
    case Kind::Record: {
        const RecordValue& r = asRecord();
        std::string out = "{";
        for (std::size_t i = 0; i < r.fields.size(); ++i) {
            if (i) out += ", ";
            // Names come from the type by position. A record without a type, or with more values
            // than declared fields, shows "?" for the names it lacks.
            out += (r.type && i < r.type->fields.size() ? r.type->fields[i].name : "?") + ": " +
                   r.fields[i].format();
        }
        return out + "}";
    }
    }
    return "?";
}

} // namespace platform
