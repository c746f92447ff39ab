#include "platform/core/Reflection.h"

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace platform {

std::string ValueType::describe() const {
    switch (kind) {
    case Value::Kind::Null: return "any value";
    case Value::Kind::Component: {
        const TypeInfo* t = type();
        return t ? "a " + t->name + " (an object path)" : "a component";
    }
    case Value::Kind::Object: return "an object (a path such as \"/Canvas/Panel\", or null)";
    case Value::Kind::Template: return "a template name";
    case Value::Kind::Record: {
        const TypeInfo* t = type();
        return t ? "a " + t->name + " record" : "a record";
    }
    case Value::Kind::Array: return "an array of " + (element ? element->describe() : std::string("values"));
    case Value::Kind::Vec2: return "a 2-vector [x, y]";
    case Value::Kind::Vec3: return "a 3-vector [x, y, z]";
    case Value::Kind::Color: return "a colour ([r, g, b, a] or \"#rrggbb\")";
    default: return kindName(kind);
    }
}

std::string OpInfo::checkArguments(const ValueArray& args) const {
    if (args.size() != params.size())
        return name + " takes " + std::to_string(params.size()) + " argument(s), got " + std::to_string(args.size());
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!valueFits(params[i], args[i]))
            return name + ": argument " + std::to_string(i + 1) + " should be " + params[i].describe();
    return {};
}

bool valueFits(const ValueType& type, const Value& value) {
    using K = Value::Kind;
    switch (type.kind) {
    case K::Null: return true;
    case K::Int: return value.kind() == K::Int || (value.kind() == K::Float && value.asFloat() == static_cast<double>(static_cast<std::int64_t>(value.asFloat())));
    case K::Float: return value.isNumber();
    case K::Object: return value.isNull() || value.kind() == K::Object || value.kind() == K::Component;
    case K::Component: {
        bool ok = false;
        componentOfType(value, type.type(), ok);
        return ok;
    }
    case K::Template: return value.isNull() || value.kind() == K::Template;
    case K::Array:
        if (value.kind() != K::Array) return false;
        for (const Value& v : value.asArray())
            if (type.element && !valueFits(*type.element, v)) return false;
        return true;
    case K::Record: return value.kind() == K::Record && value.asRecord().type == type.type();
    default: return value.kind() == type.kind;
    }
}

bool TypeInfo::isA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == other) return true;
    return false;
}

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

const FieldInfo* TypeInfo::findStatic(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const FieldInfo& f : t->statics)
            if (f.name == fieldName) return &f;
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (const TypeInfo* b = base()) out = b->allFields();
    for (const FieldInfo& f : fields) out.push_back(&f);
    return out;
}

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
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    TypeInfo& ref = *info;
    types_.emplace(std::move(name), std::move(info));
    return ref;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, t] : types_) out.push_back(t.get());
    return out;
}

bool FieldTraits<ObjectRef>::set(ObjectRef& out, const Value& v) {
    if (v.isNull()) out = ObjectRef();
    else if (v.kind() == Value::Kind::Object) out = v.asObject();
    else if (v.kind() == Value::Kind::Component) {
        Component* c = v.asComponent().get();
        out = c ? ObjectRef(&c->object()) : ObjectRef();
    } else return false;
    return true;
}

ComponentRef componentOfType(const Value& v, const TypeInfo* type, bool& ok) {
    ok = true;
    if (v.isNull()) return {};
    if (v.kind() == Value::Kind::Component) {
        Component* c = v.asComponent().get();
        if (!c) return {};
        ok = !type || c->type().isA(type);
        return ok ? v.asComponent() : ComponentRef();
    }
    if (v.kind() == Value::Kind::Object) {
        SceneObject* o = v.asObject().get();
        if (!o) return {};
        Component* c = type ? o->getComponent(*type) : nullptr;
        ok = c != nullptr;
        return ComponentRef(c);
    }
    ok = false;
    return {};
}

} // namespace platform
