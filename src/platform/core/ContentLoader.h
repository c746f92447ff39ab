#pragma once
// Turns one content file into scene objects in two passes: first every object and component, then every
// field, so references by path can point anywhere in the file. Each mistake throws one ContentError naming
// the file, the object path and the field. Before building, the file is measured (templates included) and
// refused past maxObjectNesting or maxObjectsPerLoad; the walks keep their own stacks, so the depth of a
// file never becomes the depth of a call.
#include "platform/core/ContentLibrary.h"
#include "platform/core/Reflection.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class ContentLibrary;
class SceneObject;
class Component;

class ContentLoader {
  public:
    ContentLoader(ContentLibrary& library, std::string fileLabel);

    // {"objects": [...]} of a scene file.
    std::vector<std::unique_ptr<SceneObject>> createScene(const nlohmann::json& doc);
    // {"object": {...}} of a template file.
    std::unique_ptr<SceneObject> createTemplate(const nlohmann::json& doc);
    // Second pass; the json passed to create* must still be alive.
    void assignFields();

    [[noreturn]] void fail(const std::string& objectPath, const std::string& field,
                           const std::string& what) const;

    // The objects and levels these entries build, templates expanded; throws past the limits. Malformed
    // entries are left for the build to report.
    ContentExtent measure(const std::vector<const nlohmann::json*>& entries);

  private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* fields;
        std::string objectPath;
    };

    // The object of `entry` and everything under it; `where` names the entry among its siblings.
    std::unique_ptr<SceneObject> createTree(const nlohmann::json& entry, const std::string& where);
    std::unique_ptr<SceneObject> createObject(const nlohmann::json& entry, SceneObject* parent,
                                              const std::string& parentPath, const std::string& where);
    void registerPath(const std::string& path, SceneObject& object, const std::string& where);
    void applyObjectKeys(SceneObject& object, const nlohmann::json& entry, const std::string& path);
    void addComponents(SceneObject& object, const nlohmann::json& list, const std::string& path);
    void overrideFields(SceneObject& object, const nlohmann::json& fields, bool fromTemplate,
                        const std::string& path);
    Value convert(const nlohmann::json& json, const ValueType& type);
    SceneObject* resolvePath(const std::string& path) const;

    ContentLibrary& library_;
    std::string label_;
    struct Registered {
        SceneObject* object;
        std::string where; // "objects[2]", "children[5] of /Canvas"
    };
    std::unordered_map<std::string, Registered> paths_;
    std::vector<PendingFields> pending_;
};

} // namespace platform
