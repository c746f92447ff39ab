/*
 * Checks dynamic values against declared types, words the errors, and looks up types, members and
 * operation names at run time. Declarations fill the registry and the name table, both shared by
 * the whole process; lookups then walk from a type through its bases. valueProblem recurses
 * through arrays and records, and componentOfType settles handles both for it and for the typed
 * field setters.
 */
#include "platform/core/Reflection.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

namespace platform {

std::string ValueType::describe() const {
    switch (kind) {
    case Value::Kind::Null:
        return "any value";
    case Value::Kind::Component: {
        // The lookup runs at call time and gives null until the type is registered, hence the
        // general wording as fallback.
        const TypeInfo* t = type();
        return t ? "a " + t->name + " (an object path)" : "a component";
    }
    case Value::Kind::Object:
        return "an object (a path such as \"/Canvas/Panel\", or null)";
    case Value::Kind::Template:
        return "a template name";
    case Value::Kind::Record: {
        const TypeInfo* t = type();
        return t ? "a " + t->name + " record" : "a record";
    }
    case Value::Kind::Array:
        return "an array of " + (element ? element->describe() : std::string("values"));
    case Value::Kind::Vec2:
        return "a 2-vector [x, y]";
    case Value::Kind::Vec3:
        return "a 3-vector [x, y, z]";
    case Value::Kind::Color:
        return "a colour ([r, g, b, a] or \"#rrggbb\")";
    default:
        return kindName(kind);
    }
}

std::string ValueType::range() const {
    if (kind == Value::Kind::Int) return "from " + std::to_string(minInt) + " to " + std::to_string(maxInt);
    if (kind == Value::Kind::Float) {
        // A double field has no narrower limit to quote; a float field reads "from -3.40282e+38 to
        // 3.40282e+38".
        if (maxFloat >= std::numeric_limits<double>::max()) return "finite";
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", maxFloat);
        return std::string("from -") + limit + " to " + limit;
    }
    return {};
}

namespace {
struct OperationNames {
    // Together with std::equal_to<> this lets find() take a string_view without building a
    // std::string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> ids;
    std::vector<std::string_view> names{std::string_view{}}; // id 0 is no name; keys of `ids` never move
};

// Built on first use, because declarations register operations from static initialisers in other
// source files, whose order is not fixed.
OperationNames& operationNames() {
    static OperationNames table;
    return table;
}

// A number as a message quotes it: 1e+39 rather than forty digits.
std::string numberText(const Value& value) {
    if (value.kind() == Value::Kind::Int) return std::to_string(value.asInt());
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value.asFloat());
    return text;
}
} // namespace

OpId operationId(std::string_view name) {
    OperationNames& table = operationNames();
    if (auto it = table.ids.find(name); it != table.ids.end()) return OpId{it->second};
    // The id is the index the name is about to get in names; slot 0 is taken, so the first name
    // becomes 1.
    const auto id = static_cast<std::uint32_t>(table.names.size());
    auto [it, added] = table.ids.emplace(std::string(name), id);
    // Views the key stored in the map, not the caller's text, which may not outlive this call.
    table.names.push_back(it->first);
    return OpId{id};
}

// Never adds to the table, so looking up unknown names does not make it grow.
OpId findOperationId(std::string_view name) {
    const OperationNames& table = operationNames();
    auto it = table.ids.find(name);
    return it == table.ids.end() ? OpId{} : OpId{it->second};
}

std::string_view operationName(OpId id) {
    const OperationNames& table = operationNames();
    return id.value < table.names.size() ? table.names[id.value] : std::string_view{};
}

namespace detail {
void throwCountError(const std::string& op, std::size_t wanted, std::size_t got) {
    throw ArgumentError(op + " takes " + std::to_string(wanted) + " argument(s), got " + std::to_string(got));
}

void throwKindError(const std::string& op, std::size_t index, const ValueType& type, const Value& got) {
    throw ArgumentError(op + ": argument " + std::to_string(index + 1) + " should be " + type.describe() +
                        ", got " + kindName(got.kind()));
}

void throwRangeError(const std::string& op, std::size_t index, const std::string& range, const Value& got) {
    throw ArgumentError(op + ": argument " + std::to_string(index + 1) + " should be " + range + ", got " +
                        numberText(got));
}
} // namespace detail

// Stops at the first problem and puts the path in front on the way out: a bad field "speed" in the
// third record of an array reads "[2]: .speed: expected ...".
std::string valueProblem(const ValueType& type, const Value& value) {
    using K = Value::Kind;
    const std::string expected = "expected " + type.describe();
    switch (type.kind) {
    case K::Null:
        return {};
    case K::Int: {
        if (!value.isNumber()) return expected;
        // 2.0 passes on to the range check while 2.5 is reported here, and so is NaN, which never
        // equals itself.
        if (value.kind() == K::Float && value.asFloat() != std::trunc(value.asFloat()))
            return expected + ", got " + numberText(value);
        std::int64_t whole = 0;
        if (!detail::wholeNumberIn(value, type.minInt, type.maxInt, whole))
            return numberText(value) + " is out of range: expected a whole number " + type.range();
        return {};
    }
    case K::Float: {
        if (!value.isNumber()) return expected;
        const double v = value.asFloat();
        // The finite test is needed for NaN, since comparing it with maxFloat is always false.
        if (!std::isfinite(v) || std::fabs(v) > type.maxFloat)
            return numberText(value) + " is out of range: expected a number " + type.range();
        return {};
    }
    case K::Object:
        // A component fits as well, because the ObjectRef setter takes the object that owns it.
        return value.isNull() || value.kind() == K::Object || value.kind() == K::Component ? std::string()
                                                                                           : expected;
    case K::Component: {
        bool ok = false;
        // Only ok matters here; using the same function as the Ref setter keeps check and
        // assignment in agreement.
        componentOfType(value, type.type(), ok);
        return ok ? std::string() : expected;
    }
    case K::Template:
        return value.isNull() || value.kind() == K::Template ? std::string() : expected;
    case K::Array: {
        if (value.kind() != K::Array) return expected;
        if (!type.element) return {};
        for (std::size_t i = 0; i < value.asArray().size(); ++i)
            if (std::string p = valueProblem(*type.element, value.asArray()[i]); !p.empty())
                return "[" + std::to_string(i) + "]: " + p;
        return {};
    }
    case K::Record: {
        // Record types are compared by identity, so a record of another type fails even when its
        // fields look the same.
        if (value.kind() != K::Record || value.asRecord().type != type.type()) return expected;
        const auto& fields = value.asRecord().type->fields;
        const auto& values = value.asRecord().fields;
        // Values pair with fields by position; fields beyond the end of the shorter list are not
        // checked.
        for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i)
            if (std::string p = valueProblem(fields[i].type, values[i]); !p.empty())
                return "." + fields[i].name + ": " + p;
        return {};
    }
    default:
        return value.kind() == type.kind ? std::string() : expected;
    }
}

bool valueFits(const ValueType& type, const Value& value) {
    return valueProblem(type, value).empty();
}

// A type counts as its own kind, and a null other gives false.
bool TypeInfo::isA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == other) return true;
    return false;
}

// The nearest declaration wins, so a field hides one of the same name in a base.
const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const FieldInfo& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::findOp(std::string_view opName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const OpInfo& o : t->ops)
            if (o.name == opName) return &o;
    return nullptr;
}

const OpInfo* TypeInfo::findOp(OpId id) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const OpInfo& o : t->ops)
            if (o.id == id) return &o;
    return nullptr;
}

const FieldInfo* TypeInfo::findStatic(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const FieldInfo& f : t->statics)
            if (f.name == fieldName) return &f;
    return nullptr;
}

// The pointers lead into each type's own fields vector, so adding a field to that type later can
// invalidate them.
std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (const TypeInfo* b = base()) out = b->allFields();
    for (const FieldInfo& f : fields)
        out.push_back(&f);
    return out;
}

// Accessors cast the void pointer straight to the declaring type, so it must be converted to
// exactly that type first; with multiple inheritance the address may differ from the Component's.
void* TypeInfo::instance(Component& component, const TypeInfo* declaring) {
    return declaring && declaring->fromComponent ? declaring->fromComponent(&component) : &component;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::add(std::string name) {
    if (types_.count(name)) throw std::logic_error("type " + name + " is declared twice");
    // Held by pointer so the returned reference stays valid as the map grows; registration stores
    // its address in TypeSlot.
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    TypeInfo& ref = *info;
    types_.emplace(std::move(name), std::move(info));
    return ref;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, t] : types_)
        out.push_back(t.get());
    return out;
}

bool FieldTraits<ObjectRef>::set(ObjectRef& out, const Value& v) {
    if (v.isNull())
        out = ObjectRef();
    else if (v.kind() == Value::Kind::Object)
        out = v.asObject();
    else if (v.kind() == Value::Kind::Component) {
        // A handle whose component is gone clears the reference and still counts as success.
        Component* c = v.asComponent().get();
        out = c ? ObjectRef(&c->object()) : ObjectRef();
    } else
        return false;
    return true;
}

// ok tells a wrong value from an empty one: null and handles to something gone give an empty
// reference with ok true, while a live target that does not match gives ok false.
ComponentRef componentOfType(const Value& v, const TypeInfo* type, bool& ok) {
    ok = true;
    if (v.isNull()) return {};
    if (v.kind() == Value::Kind::Component) {
        Component* c = v.asComponent().get();
        if (!c) return {};
        // Without a type, any live component is accepted.
        ok = !type || c->type().isA(type);
        return ok ? v.asComponent() : ComponentRef();
    }
    if (v.kind() == Value::Kind::Object) {
        SceneObject* o = v.asObject().get();
        if (!o) return {};
        // An object needs a type to search by, so without one a live object is refused.
        Component* c = type ? o->getComponent(*type) : nullptr;
        ok = c != nullptr;
        return ComponentRef(c);
    }
    ok = false;
    return {};
}

} // namespace platform
