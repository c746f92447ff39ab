#include "platform/core/ContentLoader.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

namespace platform {

using nlohmann::json;

namespace {
// A value that does not fit its field; the caller adds where.
struct Mismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string shortJson(const json& j) {
    std::string s = j.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

[[noreturn]] void mismatch(const json& j, const ValueType& type) {
    throw Mismatch("expected " + type.describe() + ", got " + shortJson(j));
}

float number(const json& j, const ValueType& type) {
    if (!j.is_number()) mismatch(j, type);
    return j.get<float>();
}

template <int N> glm::vec<N, float> vector(const json& j, const ValueType& type) {
    if (!j.is_array() || j.size() != N) mismatch(j, type);
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = number(j[static_cast<std::size_t>(i)], type);
    return v;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color color(const json& j, const ValueType& type) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') mismatch(j, type);
        float parts[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) mismatch(j, type);
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {parts[0], parts[1], parts[2], parts[3]};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) mismatch(j, type);
    Color c;
    c.r = number(j[0], type);
    c.g = number(j[1], type);
    c.b = number(j[2], type);
    if (j.size() == 4) c.a = number(j[3], type);
    return c;
}

void rejectUnknownKeys(const ContentLoader& loader, const json& entry, std::initializer_list<const char*> known,
                       const std::string& path, const char* what) {
    for (const auto& [key, value] : entry.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) loader.fail(path, key, std::string("unknown ") + what + " key");
    }
}
} // namespace

ContentLoader::ContentLoader(ContentLibrary& library, std::string fileLabel)
    : library_(library), label_(std::move(fileLabel)) {}

void ContentLoader::fail(const std::string& objectPath, const std::string& field, const std::string& what) const {
    std::string message = label_;
    if (!objectPath.empty()) message += ": " + objectPath;
    if (!field.empty()) message += ": " + field;
    throw ContentError(message + ": " + what);
}

std::vector<std::unique_ptr<SceneObject>> ContentLoader::createScene(const json& doc) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        fail("", "objects", "a scene file is an object with an \"objects\" array");
    rejectUnknownKeys(*this, doc, {"objects"}, "", "scene");
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (const json& entry : doc["objects"]) roots.push_back(createObject(entry, nullptr, ""));
    return roots;
}

std::unique_ptr<SceneObject> ContentLoader::createTemplate(const json& doc) {
    if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object())
        fail("", "object", "a template file is an object with one \"object\"");
    rejectUnknownKeys(*this, doc, {"object"}, "", "template");
    return createObject(doc["object"], nullptr, "");
}

std::unique_ptr<SceneObject> ContentLoader::createObject(const json& entry, SceneObject* parent,
                                                         const std::string& parentPath) {
    if (!entry.is_object()) fail(parentPath.empty() ? "/" : parentPath, "", "an object entry must be a JSON object");
    const bool fromTemplate = entry.contains("template");
    if (!fromTemplate && (!entry.contains("name") || !entry["name"].is_string()))
        fail(parentPath + "/?", "name", "every object needs a name (a string)");
    rejectUnknownKeys(*this, entry,
                      {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children",
                       "template"},
                      parentPath + "/" + entry.value("name", std::string("?")), "object");

    std::unique_ptr<SceneObject> object;
    if (fromTemplate) {
        const json& t = entry["template"];
        if (!t.is_string()) fail(parentPath + "/?", "template", "expected a template name");
        const std::string name = t.get<std::string>();
        try {
            object = library_.buildTemplate(name);
        } catch (const ContentError& e) {
            if (library_.hasTemplate(name)) throw;
            fail(parentPath + "/" + entry.value("name", name), "template", e.what());
        }
        if (entry.contains("name")) {
            if (!entry["name"].is_string()) fail(parentPath + "/?", "name", "expected a string");
            object->setName(entry["name"].get<std::string>());
        }
    } else {
        object = std::make_unique<SceneObject>(entry["name"].get<std::string>());
    }
    object->parent_ = parent;
    const std::string path = parentPath + "/" + object->name();
    applyObjectKeys(*object, entry, path);
    if (fromTemplate) registerPaths(*object, path);
    else paths_.emplace(path, object.get());

    if (entry.contains("components")) addComponents(*object, entry["components"], path);
    if (entry.contains("children")) {
        if (!entry["children"].is_array()) fail(path, "children", "expected an array of objects");
        for (const json& child : entry["children"]) object->children_.push_back(createObject(child, object.get(), path));
    }
    return object;
}

void ContentLoader::registerPaths(SceneObject& object, const std::string& path) {
    paths_.emplace(path, &object);
    for (const auto& child : object.children_) registerPaths(*child, path + "/" + child->name());
}

void ContentLoader::applyObjectKeys(SceneObject& object, const json& entry, const std::string& path) {
    auto vec3 = [&](const char* key) {
        try {
            return vector<3>(entry[key], ValueType{Value::Kind::Vec3});
        } catch (const Mismatch& e) {
            fail(path, key, e.what());
        }
    };
    if (entry.contains("tag")) {
        if (!entry["tag"].is_string()) fail(path, "tag", "expected a string");
        object.setTag(entry["tag"].get<std::string>());
    }
    if (entry.contains("layer")) {
        if (!entry["layer"].is_number_integer() || entry["layer"].get<int>() < 0 || entry["layer"].get<int>() > 31)
            fail(path, "layer", "expected a whole number from 0 to 31");
        object.setLayer(entry["layer"].get<int>());
    }
    if (entry.contains("active")) {
        if (!entry["active"].is_boolean()) fail(path, "active", "expected true or false");
        object.activeSelf_ = entry["active"].get<bool>();
    }
    if (entry.contains("position")) object.localPosition_ = vec3("position");
    if (entry.contains("rotation")) {
        const glm::vec3 r = glm::radians(vec3("rotation"));
        object.localRotation_ = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                                glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    }
    if (entry.contains("scale")) object.localScale_ = vec3("scale");
}

void ContentLoader::addComponents(SceneObject& object, const json& list, const std::string& path) {
    if (!list.is_array()) fail(path, "components", "expected an array of components");
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            fail(path, "components", "each component needs a \"type\" (a string)");
        const std::string typeName = entry["type"].get<std::string>();
        rejectUnknownKeys(*this, entry, {"type", "enabled", "fields"}, path, (typeName + " component").c_str());
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type || !type->isComponent) fail(path, "type", "unknown component type \"" + typeName + "\"");
        if (!type->create) fail(path, "type", typeName + " cannot be placed in a scene (an abstract type)");
        Component& component = object.addComponent(*type);
        if (entry.contains("enabled")) {
            if (!entry["enabled"].is_boolean()) fail(path, typeName + ".enabled", "expected true or false");
            component.enabled_ = entry["enabled"].get<bool>();
        }
        if (entry.contains("fields")) {
            if (!entry["fields"].is_object()) fail(path, typeName + ".fields", "expected an object of field values");
            pending_.push_back({&component, &entry["fields"], path});
        } else {
            pending_.push_back({&component, nullptr, path});
        }
    }
}

SceneObject* ContentLoader::resolvePath(const std::string& path) const {
    auto it = paths_.find(path);
    return it == paths_.end() ? nullptr : it->second;
}

Value ContentLoader::convert(const json& j, const ValueType& type) {
    using K = Value::Kind;
    switch (type.kind) {
    case K::Null:
        if (j.is_null()) return {};
        if (j.is_boolean()) return j.get<bool>();
        if (j.is_number_integer()) return j.get<std::int64_t>();
        if (j.is_number()) return j.get<double>();
        if (j.is_string()) return j.get<std::string>();
        if (j.is_array()) {
            ValueArray out;
            for (const json& item : j) out.push_back(convert(item, type));
            return out;
        }
        mismatch(j, type);
    case K::Bool:
        if (!j.is_boolean()) mismatch(j, type);
        return j.get<bool>();
    case K::Int:
        if (j.is_number_integer()) return j.get<std::int64_t>();
        if (j.is_number_float() && j.get<double>() == static_cast<double>(static_cast<std::int64_t>(j.get<double>())))
            return static_cast<std::int64_t>(j.get<double>());
        mismatch(j, type);
    case K::Float:
        if (!j.is_number()) mismatch(j, type);
        return j.get<double>();
    case K::String: {
        if (!j.is_string()) mismatch(j, type);
        std::string s = j.get<std::string>();
        if (type.sceneName && !s.empty() && !library_.hasScene(s))
            throw Mismatch("no scene named \"" + s + "\" in content/scenes");
        return s;
    }
    case K::Vec2:
        return vector<2>(j, type);
    case K::Vec3:
        return vector<3>(j, type);
    case K::Color:
        return color(j, type);
    case K::Object: {
        if (j.is_null()) return ObjectRef();
        if (!j.is_string()) mismatch(j, type);
        SceneObject* target = resolvePath(j.get<std::string>());
        if (!target) throw Mismatch("no object at \"" + j.get<std::string>() + "\" in this file");
        return ObjectRef(target);
    }
    case K::Component: {
        if (j.is_null()) return ComponentRef();
        if (!j.is_string()) mismatch(j, type);
        std::string path = j.get<std::string>();
        const TypeInfo* wanted = type.type();
        if (auto colon = path.rfind(':'); colon != std::string::npos) {
            const TypeInfo* named = TypeRegistry::instance().find(path.substr(colon + 1));
            if (!named || !named->isComponent) throw Mismatch("unknown component type in \"" + path + "\"");
            if (wanted && !named->isA(wanted))
                throw Mismatch(named->name + " in \"" + path + "\" is not a " + wanted->name);
            wanted = named;
            path = path.substr(0, colon);
        }
        SceneObject* target = resolvePath(path);
        if (!target) throw Mismatch("no object at \"" + path + "\" in this file");
        Component* c = wanted ? target->getComponent(*wanted) : nullptr;
        if (!c) throw Mismatch("\"" + path + "\" has no " + (wanted ? wanted->name : std::string("component")));
        return ComponentRef(c);
    }
    case K::Template: {
        if (j.is_null()) return TemplateRef{};
        if (!j.is_string()) mismatch(j, type);
        const std::string name = j.get<std::string>();
        if (!library_.hasTemplate(name)) throw Mismatch("no template named \"" + name + "\" in content/templates");
        library_.checkTemplate(name);
        return TemplateRef{name};
    }
    case K::Array: {
        if (!j.is_array()) mismatch(j, type);
        ValueArray out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                out.push_back(convert(j[i], *type.element));
            } catch (const Mismatch& e) {
                throw Mismatch("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        return out;
    }
    case K::Record: {
        const TypeInfo* record = type.type();
        if (!j.is_object() || !record) mismatch(j, type);
        Value value = record->defaultRecord();
        for (const auto& [key, item] : j.items()) {
            std::size_t index = 0;
            while (index < record->fields.size() && record->fields[index].name != key) ++index;
            if (index == record->fields.size()) throw Mismatch("." + key + ": " + record->name + " has no such field");
            try {
                value.asRecord().fields[index] = convert(item, record->fields[index].type);
            } catch (const Mismatch& e) {
                throw Mismatch("." + key + ": " + e.what());
            }
        }
        return value;
    }
    }
    mismatch(j, type);
}

void ContentLoader::assignFields() {
    for (const PendingFields& p : pending_) {
        Component& c = *p.component;
        const TypeInfo& type = c.type();
        if (p.fields) {
            for (const auto& [key, item] : p.fields->items()) {
                const std::string where = type.name + "." + key;
                const FieldInfo* field = type.findField(key);
                if (!field) fail(p.objectPath, where, "unknown field");
                if (field->readOnly()) fail(p.objectPath, where, "a read-only property cannot be set from content");
                Value value;
                try {
                    value = convert(item, field->type);
                } catch (const Mismatch& e) {
                    fail(p.objectPath, where, e.what());
                }
                if (!field->set(TypeInfo::instance(c, field->owner), value))
                    fail(p.objectPath, where, "expected " + field->type.describe());
            }
        }
    }
    // Checks that need every field in place (bindings name operations of other objects' components).
    for (const PendingFields& p : pending_) {
        const std::string problem = p.component->checkFields();
        if (problem.empty()) continue;
        const auto split = problem.find(": ");
        fail(p.objectPath, p.component->type().name + "." + problem.substr(0, split),
             split == std::string::npos ? "not valid" : problem.substr(split + 2));
    }
    pending_.clear();
}

} // namespace platform
