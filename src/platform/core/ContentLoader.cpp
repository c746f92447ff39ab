/*
 * Builds scene objects from parsed JSON in two phases. The create calls first measure the whole
 * file against the limits, then make the objects and components, record each object under its path
 * and queue the field values. assignFields must follow: it converts the queued values, with
 * references resolved through the recorded paths, and then runs the components' own checks. The
 * queue holds plain pointers to components and JSON, so both must outlive that call. Conversion
 * errors start as a Mismatch without a place and become a ContentError naming file, object and
 * field.
 */
#include "platform/core/ContentLoader.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

namespace platform {

using nlohmann::json;

namespace {
// A value that does not fit its field; the caller adds where.
struct Mismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Keeps messages readable: a longer text is cut to 57 characters plus three dots, 60 in all.
std::string shortJson(const json& j) {
    std::string s = j.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

[[noreturn]] void mismatch(const json& j, const ValueType& type) {
    throw Mismatch("expected " + type.describe() + ", got " + shortJson(j));
}

// Checked before converting: a double past a float's range is undefined to convert.
float number(const json& j, const ValueType& type) {
    if (!j.is_number()) mismatch(j, type);
    const double v = j.get<double>();
    if (!fitsIn<float>(v)) throw Mismatch(shortJson(j) + " is out of range: expected " + rangeOf<float>());
    return static_cast<float>(v);
}

// A JSON whole number as an int64, or false for one that is not whole or does not fit.
bool wholeNumber(const json& j, std::int64_t& out) {
    // Comes before the integer test, because the library calls unsigned numbers integers as well,
    // and reading one above the int64 maximum as int64 would wrap it.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        out = static_cast<std::int64_t>(j.get<std::uint64_t>());
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return true;
    }
    // A float form such as 2.0 also counts as whole.
    if (j.is_number_float() && fitsIn<std::int64_t>(j.get<double>())) {
        out = static_cast<std::int64_t>(j.get<double>());
        return true;
    }
    return false;
}

// Object names make the paths that references use: one segment each.
std::string nameProblem(const std::string& name) {
    if (name.empty()) return "a name must not be empty";
    if (name.find('/') != std::string::npos) return "a name must not contain \"/\" (paths are made of names)";
    return {};
}

template <int N> glm::vec<N, float> vector(const json& j, const ValueType& type) {
    if (!j.is_array() || j.size() != N) mismatch(j, type);
    glm::vec<N, float> v;
    // Elements are checked against the whole vector's type, so the message describes the vector
    // that was expected and quotes the element that did not fit.
    for (int i = 0; i < N; ++i)
        v[i] = number(j[static_cast<std::size_t>(i)], type);
    return v;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes a hex string or an array of three or four numbers. "#FF8000" reads the pairs FF, 80 and 00
// as 255, 128 and 0, and dividing by 255 gives 1, about 0.502 and 0. Without a fourth pair alpha
// stays 1. Array values are taken as they are, with no scaling or limit to 1.
Color color(const json& j, const ValueType& type) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') mismatch(j, type);
        float parts[4] = {1, 1, 1, 1};
        // i counts hex digits after the "#", so i / 2 is the channel: 0, 2 and 4 for seven
        // characters, and 6 as well for nine.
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

// Makes a misspelt key an error at load, where it would otherwise leave a default in place
// unnoticed.
void rejectUnknownKeys(const ContentLoader& loader, const json& entry,
                       std::initializer_list<const char*> known, const std::string& path, const char* what) {
    for (const auto& [key, value] : entry.items()) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || key == k;
        if (!ok) loader.fail(path, key, std::string("unknown ") + what + " key");
    }
}
} // namespace

ContentLoader::ContentLoader(ContentLibrary& library, std::string fileLabel)
    : library_(library), label_(std::move(fileLabel)) {}

// Joins the parts that are not empty with colons, as in "content/scenes/Main.json: /Door: scale:
// every axis ...". It does not return, and callers rely on that: the code after a failed check
// assumes the check held.
void ContentLoader::fail(const std::string& objectPath, const std::string& field,
                         const std::string& what) const {
    std::string message = label_;
    if (!objectPath.empty()) message += ": " + objectPath;
    if (!field.empty()) message += ": " + field;
    throw ContentError(message + ": " + what);
}

std::vector<std::unique_ptr<SceneObject>> ContentLoader::createScene(const json& doc) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        fail("", "objects", "a scene file is an object with an \"objects\" array");
    rejectUnknownKeys(*this, doc, {"objects"}, "", "scene");
    std::vector<const json*> entries;
    for (const json& entry : doc["objects"])
        entries.push_back(&entry);
    // Runs before the first object is made, so a file past the limits costs no more than its
    // parsed JSON.
    measure(entries);
    std::vector<std::unique_ptr<SceneObject>> roots;
    for (std::size_t i = 0; i < entries.size(); ++i)
        roots.push_back(createTree(*entries[i], "objects[" + std::to_string(i) + "]"));
    return roots;
}

std::unique_ptr<SceneObject> ContentLoader::createTemplate(const json& doc) {
    if (!doc.is_object() || !doc.contains("object") || !doc["object"].is_object())
        fail("", "object", "a template file is an object with one \"object\"");
    rejectUnknownKeys(*this, doc, {"object"}, "", "template");
    measure({&doc["object"]});
    return createTree(doc["object"], "object");
}

// Adds up objects and finds the deepest level without building anything. It walks with its own
// stack, so deep nesting in the file does not deepen the call stack; only nested templates
// recurse, through templateExtent. Malformed parts are passed over here, because the build that
// follows reports them with better detail.
ContentExtent ContentLoader::measure(const std::vector<const json*>& entries) {
    struct Item {
        const json* entry;
        std::string parentPath;
        int level;
    };
    std::vector<Item> stack;
    // Pushed in reverse so that entries are popped in file order, and the first one past a limit
    // is the one named.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        stack.push_back({*it, "", 1});
    ContentExtent total;
    while (!stack.empty()) {
        const Item item = std::move(stack.back());
        stack.pop_back();
        const json& entry = *item.entry;
        if (!entry.is_object()) continue;
        const auto name = entry.find("name");
        const auto t = entry.find("template");
        // An instance without its own name takes its template's; the build names it the same way.
        std::string ownName = "?";
        if (name != entry.end() && name->is_string())
            ownName = name->get<std::string>();
        else if (t != entry.end() && t->is_string())
            ownName = t->get<std::string>();
        const std::string path = item.parentPath + "/" + ownName;
        std::size_t objects = 1;
        int depth = item.level;
        // A template that does not exist counts as one plain object; createObject reports it
        // later.
        if (t != entry.end() && t->is_string() && library_.hasTemplate(t->get<std::string>())) {
            const std::string templateName = t->get<std::string>();
            // Asked here and not left to templateExtent, so that the message names the entry that
            // closes the cycle.
            if (const std::string cycle = library_.templateCycle(templateName); !cycle.empty())
                fail(path, "template", "template cycle: " + cycle);
            const ContentExtent inner = library_.templateExtent(templateName);
            objects = inner.objects;
            // The template's root takes the place of this entry, so one level is shared: at level
            // 3, a template 4 levels deep reaches 3 - 1 + 4 = 6. Its object count includes that
            // root too, so it replaces the 1 and is not added to it.
            depth = item.level - 1 + inner.depth;
        }
        if (depth > maxObjectNesting)
            fail(path, t != entry.end() ? "template" : "children",
                 "objects nested " + std::to_string(depth) + " levels deep; at most " +
                     std::to_string(maxObjectNesting) + " (templates' own levels included)");
        total.objects += objects;
        total.depth = std::max(total.depth, depth);
        if (total.objects > maxObjectsPerLoad)
            fail(path, t != entry.end() ? "template" : "children",
                 "this file would create more than " + std::to_string(maxObjectsPerLoad) +
                     " objects in one load");
        const auto children = entry.find("children");
        if (children == entry.end() || !children->is_array()) continue;
        // An instance's extra children hang beside the template's own, one level below the
        // instance.
        for (auto it = children->rbegin(); it != children->rend(); ++it)
            stack.push_back({&*it, path, item.level + 1});
    }
    return total;
}

std::unique_ptr<SceneObject> ContentLoader::createTree(const json& entry, const std::string& where) {
    // Depth first, parents before children, in file order: the order components are listed and checked.
    struct Item {
        const json* entry;
        SceneObject* parent;
        std::string parentPath;
        std::string where;
    };
    // Until it is returned, root owns everything made so far, so a throw at any later entry frees
    // the partial tree.
    std::unique_ptr<SceneObject> root = createObject(entry, nullptr, "", where);
    std::vector<Item> stack;
    auto pushChildren = [&](SceneObject& object, const json& e, const std::string& parentPath) {
        if (!e.contains("children")) return;
        // Uses the built object's name and not the entry's, since an instance may have taken its
        // name from the template.
        const std::string path = parentPath + "/" + object.name();
        const json& children = e["children"];
        if (!children.is_array()) fail(path, "children", "expected an array of objects");
        // Last child first, so the first is popped first. The test comes before the decrement
        // takes effect in the body, which keeps the unsigned index from wrapping and skips an
        // empty array.
        for (std::size_t i = children.size(); i-- > 0;)
            stack.push_back({&children[i], &object, path, "children[" + std::to_string(i) + "] of " + path});
    };
    pushChildren(*root, entry, "");
    while (!stack.empty()) {
        const Item item = std::move(stack.back());
        stack.pop_back();
        std::unique_ptr<SceneObject> child =
            createObject(*item.entry, item.parent, item.parentPath, item.where);
        // Taken before the pointer is moved away. The object itself does not move, so this
        // reference and the parent pointers on the stack stay valid while children_ grows.
        SceneObject& placed = *child;
        item.parent->children_.push_back(std::move(child));
        pushChildren(placed, *item.entry, item.parentPath);
    }
    return root;
}

// Makes one object without its entry's children, which createTree adds. The order matters: the
// name must be final before the path is formed, and the object must have its template's contents
// before the entry's keys, components and field values are laid over them.
std::unique_ptr<SceneObject> ContentLoader::createObject(const json& entry, SceneObject* parent,
                                                         const std::string& parentPath,
                                                         const std::string& where) {
    if (!entry.is_object())
        fail(parentPath.empty() ? "/" : parentPath, "", "an object entry must be a JSON object");
    const bool fromTemplate = entry.contains("template");
    // An instance may leave its name out and keep the one from its template.
    if (!fromTemplate && (!entry.contains("name") || !entry["name"].is_string()))
        fail(parentPath + "/?", "name", "every object needs a name (a string)");
    rejectUnknownKeys(*this, entry,
                      {"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                       "children", "template", "fields"},
                      parentPath + "/" + entry.value("name", std::string("?")), "object");
    if (entry.contains("name")) {
        if (!entry["name"].is_string()) fail(parentPath + "/?", "name", "expected a string");
        if (const std::string problem = nameProblem(entry["name"].get<std::string>()); !problem.empty())
            fail(parentPath + "/" + entry["name"].get<std::string>(), "name", problem);
    }

    std::unique_ptr<SceneObject> object;
    if (fromTemplate) {
        const json& t = entry["template"];
        if (!t.is_string()) fail(parentPath + "/?", "template", "expected a template name");
        const std::string name = t.get<std::string>();
        try {
            // The template comes back complete, its own fields already assigned by its own loader.
            // Nested instances recurse through here, and the measuring done beforehand bounds how
            // deep that goes.
            object = library_.buildTemplate(name);
        } catch (const ContentError& e) {
            // If the template exists, the fault lies in its contents and the message already names
            // the right file. If it does not, the fault is in this entry, so the message gets this
            // file and path.
            if (library_.hasTemplate(name)) throw;
            fail(parentPath + "/" + entry.value("name", name), "template", e.what());
        }
        if (entry.contains("name")) object->setName(entry["name"].get<std::string>());
    } else {
        object = std::make_unique<SceneObject>(entry["name"].get<std::string>());
    }
    // Only the child's link to its parent is set here; createTree puts the object in the parent's
    // list.
    object->parent_ = parent;
    const std::string path = parentPath + "/" + object->name();
    // Keys the entry leaves out are not touched, so an instance keeps its template's tag, layer,
    // position and so on.
    applyObjectKeys(*object, entry, path);
    registerPath(path, *object, where);
    if (fromTemplate) {
        // The template's own paths are unique (its file was checked when built); walk them without recursion.
        std::vector<std::pair<SceneObject*, std::string>> stack{{object.get(), path}};
        while (!stack.empty()) {
            auto [at, atPath] = std::move(stack.back());
            stack.pop_back();
            for (const auto& child : at->children_) {
                const std::string childPath = atPath + "/" + child->name();
                // Makes the inside of an instance reachable by references in this file. These
                // objects have no entry here, so their path also serves as their place in
                // messages. Children the entry itself adds are registered later, and one that
                // repeats a template child's name is refused then.
                paths_.emplace(childPath, Registered{child.get(), childPath});
                stack.emplace_back(child.get(), childPath);
            }
        }
    }

    // On an instance these join the components the template brought.
    if (entry.contains("components")) addComponents(*object, entry["components"], path);
    // Comes after the components, so the values can also go to one this entry has just added, and
    // they are queued behind that component's own values and win over them.
    if (entry.contains("fields")) overrideFields(*object, entry["fields"], fromTemplate, path);
    return object;
}

// A template instance's own values for some fields of its root's components, given by component type:
// {"fields": {"ScorpionBossAi": {"target": "/Player"}}}. References resolve in the file of the instance.
void ContentLoader::overrideFields(SceneObject& object, const json& fields, bool fromTemplate,
                                   const std::string& path) {
    if (!fromTemplate)
        fail(path, "fields", "only an instance of a template takes \"fields\"; give the values in its components");
    if (!fields.is_object())
        fail(path, "fields", "expected an object of component types, each with its field values");
    for (const auto& [typeName, values] : fields.items()) {
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type || !type->isComponent) fail(path, "fields", "unknown component type \"" + typeName + "\"");
        Component* component = object.getComponent(*type);
        if (!component) fail(path, "fields." + typeName, "the template's root has no " + typeName);
        if (!values.is_object()) fail(path, "fields." + typeName, "expected an object of field values");
        // The address is that of the value inside the document, not of a loop copy, so it stays
        // valid after the loop.
        pending_.push_back({component, &values, path});
    }
}

void ContentLoader::registerPath(const std::string& path, SceneObject& object, const std::string& where) {
    // emplace leaves an existing entry alone, so on a clash it still holds the first owner. Two
    // roots named Door, the first and the fourth, give "objects[0] and objects[3] share this
    // path".
    const auto [it, added] = paths_.emplace(path, Registered{&object, where});
    if (!added)
        fail(path, "name",
             it->second.where + " and " + where +
                 " share this path; sibling names must differ, since references "
                 "name objects by path");
}

void ContentLoader::applyObjectKeys(SceneObject& object, const json& entry, const std::string& path) {
    // Adds the object and the key to a Mismatch, which knows neither.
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
        std::int64_t layer = 0;
        // The range is tested on the 64-bit value, before it is narrowed to int. 0 and 31 pass, -1
        // and 32 do not.
        if (!wholeNumber(entry["layer"], layer) || layer < 0 || layer > 31)
            fail(path, "layer", "expected a whole number from 0 to 31, got " + shortJson(entry["layer"]));
        object.setLayer(static_cast<int>(layer));
    }
    if (entry.contains("active")) {
        if (!entry["active"].is_boolean()) fail(path, "active", "expected true or false");
        object.activeSelf_ = entry["active"].get<bool>();
    }
    if (entry.contains("position")) object.localPosition_ = vec3("position");
    if (entry.contains("rotation")) {
        // Content gives degrees. The rightmost factor acts first, so the object turns about Z,
        // then X, then Y; [0, 90, 0] leaves X and Z without effect and gives a quarter turn about
        // Y. Changing the order would turn every object that uses more than one axis.
        const glm::vec3 r = glm::radians(vec3("rotation"));
        object.localRotation_ = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                                glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                                glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    }
    if (entry.contains("scale")) {
        const glm::vec3 scale = vec3("scale");
        // A zero scale cannot be undone by a child; a negative one turns meshes and colliders inside out.
        if (!(scale.x > 0 && scale.y > 0 && scale.z > 0))
            fail(path, "scale", "every axis must be above 0, got " + shortJson(entry["scale"]));
        object.localScale_ = scale;
    }
}

// Adds components in file order but leaves their fields at the defaults; the values wait in
// pending_ until every object of the file exists.
void ContentLoader::addComponents(SceneObject& object, const json& list, const std::string& path) {
    if (!list.is_array()) fail(path, "components", "expected an array of components");
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            fail(path, "components", "each component needs a \"type\" (a string)");
        const std::string typeName = entry["type"].get<std::string>();
        rejectUnknownKeys(*this, entry, {"type", "enabled", "fields"}, path,
                          (typeName + " component").c_str());
        const TypeInfo* type = TypeRegistry::instance().find(typeName);
        if (!type || !type->isComponent) fail(path, "type", "unknown component type \"" + typeName + "\"");
        // A type without a create function is known to the registry but cannot be made by itself.
        if (!type->create) fail(path, "type", typeName + " cannot be placed in a scene (an abstract type)");
        Component& component = object.addComponent(*type);
        if (entry.contains("enabled")) {
            if (!entry["enabled"].is_boolean()) fail(path, typeName + ".enabled", "expected true or false");
            // Written directly, because setEnabled would report a change to a running engine while
            // the object is still being loaded.
            component.enabled_ = entry["enabled"].get<bool>();
        }
        if (entry.contains("fields")) {
            if (!entry["fields"].is_object())
                fail(path, typeName + ".fields", "expected an object of field values");
            pending_.push_back({&component, &entry["fields"], path});
        } else {
            // Queued even without values, so that assignFields still calls checkFields on it, and
            // a component that needs a field is reported when it has none.
            pending_.push_back({&component, nullptr, path});
        }
    }
}

// Matches whole paths from the root, such as "/Door/Handle", with no relative or partial forms.
// Null means no such object, and the caller words the error.
SceneObject* ContentLoader::resolvePath(const std::string& path) const {
    auto it = paths_.find(path);
    return it == paths_.end() ? nullptr : it->second.object;
}

// Turns one JSON value into a Value of the wanted type, calling itself for arrays and records. A
// value that does not fit throws a Mismatch, and each level on the way out puts its place in
// front, so a bad field in the third record of an array reads "[2]: .speed: expected ...".
Value ContentLoader::convert(const json& j, const ValueType& type) {
    using K = Value::Kind;
    switch (type.kind) {
    // A field without a fixed type takes the shape of the JSON: 3 stays an integer, 3.0 becomes a
    // double, and so does a whole number too large for int64. Arrays convert item by item, and
    // objects are refused.
    case K::Null:
        if (j.is_null()) return {};
        if (j.is_boolean()) return j.get<bool>();
        if (std::int64_t whole = 0; j.is_number_integer() && wholeNumber(j, whole)) return whole;
        if (j.is_number()) return j.get<double>();
        if (j.is_string()) return j.get<std::string>();
        if (j.is_array()) {
            ValueArray out;
            for (const json& item : j)
                out.push_back(convert(item, type));
            return out;
        }
        mismatch(j, type);
    case K::Bool:
        if (!j.is_boolean()) mismatch(j, type);
        return j.get<bool>();
    case K::Int: {
        std::int64_t whole = 0;
        if (!j.is_number()) mismatch(j, type);
        if (!wholeNumber(j, whole)) {
            // Tells two failures apart: 2.5 is not whole and gets the general message, while 1e300
            // is whole but too large and gets the range.
            if (j.is_number_float() && j.get<double>() != std::trunc(j.get<double>())) mismatch(j, type);
            throw Mismatch(shortJson(j) + " is out of range: expected a whole number " + type.range());
        }
        const Value v = whole;
        // It fits int64 by now; valueProblem tests it against the limits of the field's own type.
        if (std::string problem = valueProblem(type, v); !problem.empty()) throw Mismatch(problem);
        return v;
    }
    case K::Float: {
        if (!j.is_number()) mismatch(j, type);
        const Value v = j.get<double>();
        if (std::string problem = valueProblem(type, v); !problem.empty()) throw Mismatch(problem);
        return v;
    }
    case K::String: {
        if (!j.is_string()) mismatch(j, type);
        std::string s = j.get<std::string>();
        // An empty string is let through as a field that names no scene.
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
        // JSON null is how content says that a reference is left empty; a path that finds nothing
        // is an error instead.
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
        // "/Door:Lock" names both object and component type. The last colon splits, so "/A:B:Lock"
        // looks for Lock on "/A:B"; a path whose object name has a colon must therefore give the
        // type.
        if (auto colon = path.rfind(':'); colon != std::string::npos) {
            const TypeInfo* named = TypeRegistry::instance().find(path.substr(colon + 1));
            if (!named || !named->isComponent) throw Mismatch("unknown component type in \"" + path + "\"");
            // The named type may narrow what the field asks for but not leave it, or the field
            // would hold a component of the wrong type.
            if (wanted && !named->isA(wanted))
                throw Mismatch(named->name + " in \"" + path + "\" is not a " + wanted->name);
            wanted = named;
            path = path.substr(0, colon);
        }
        SceneObject* target = resolvePath(path);
        if (!target) throw Mismatch("no object at \"" + path + "\" in this file");
        // If neither the field nor the text gives a type, there is nothing to choose by, and the
        // reference is refused.
        Component* c = wanted ? target->getComponent(*wanted) : nullptr;
        if (!c)
            throw Mismatch("\"" + path + "\" has no " + (wanted ? wanted->name : std::string("component")));
        return ComponentRef(c);
    }
    case K::Template: {
        if (j.is_null()) return TemplateRef{};
        if (!j.is_string()) mismatch(j, type);
        const std::string name = j.get<std::string>();
        if (!library_.hasTemplate(name))
            throw Mismatch("no template named \"" + name + "\" in content/templates");
        // Finds the mistakes of a referenced template now and not when it is first instantiated in
        // play. Its ContentError passes the Mismatch handlers unchanged and so keeps the name of
        // the template's file. A template already being checked returns at once, which lets
        // templates refer to each other.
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
        // Starts from the defaults, so keys that are left out keep them.
        Value value = record->defaultRecord();
        for (const auto& [key, item] : j.items()) {
            std::size_t index = 0;
            // The position found in the type's list is also the position in the record's values;
            // reaching the end means the key is unknown.
            while (index < record->fields.size() && record->fields[index].name != key)
                ++index;
            if (index == record->fields.size())
                throw Mismatch("." + key + ": " + record->name + " has no such field");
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

// Works in two passes over the queue: all values first, then all checks. Call it once the create
// call has returned, because a path can be resolved only after its object is registered. The first
// mistake throws and ends the load.
void ContentLoader::assignFields() {
    for (const PendingFields& p : pending_) {
        Component& c = *p.component;
        const TypeInfo& type = c.type();
        if (p.fields) {
            for (const auto& [key, item] : p.fields->items()) {
                const std::string where = type.name + "." + key;
                const FieldInfo* field = type.findField(key);
                if (!field) fail(p.objectPath, where, "unknown field");
                if (field->readOnly())
                    fail(p.objectPath, where, "a read-only property cannot be set from content");
                Value value;
                try {
                    value = convert(item, field->type);
                } catch (const Mismatch& e) {
                    fail(p.objectPath, where, e.what());
                }
                // The conversion has passed, but the field may still refuse the value.
                // valueProblem is asked for the reason, and the type's description stands in when
                // it finds none.
                if (!field->set(TypeInfo::instance(c, field->owner), value)) {
                    const std::string problem = valueProblem(field->type, value);
                    fail(p.objectPath, where,
                         problem.empty() ? "expected " + field->type.describe() : problem);
                }
            }
        }
    }
    // Checks that need every field in place (bindings name operations of other objects' components).
    for (const PendingFields& p : pending_) {
        const std::string problem = p.component->checkFields();
        if (problem.empty()) continue;
        // Splits at the first colon and space: "count: must be above 0" on a Spawner is reported
        // as "Spawner.count: must be above 0". Text without that mark is used whole as the field
        // name, followed by "not valid".
        const auto split = problem.find(": ");
        fail(p.objectPath, p.component->type().name + "." + problem.substr(0, split),
             split == std::string::npos ? "not valid" : problem.substr(split + 2));
    }
    // Drops the pointers into the JSON, which the caller may free from here on.
    pending_.clear();
}

} // namespace platform
