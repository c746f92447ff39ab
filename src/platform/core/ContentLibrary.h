#pragma once
// The content folder: scenes under scenes/, templates under templates/, each a JSON file. Names are checked
// to stay inside their folder; templates are parsed once and checked once.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class SceneObject;

class ContentLibrary {
public:
    explicit ContentLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    bool hasScene(const std::string& name) const;
    bool hasTemplate(const std::string& name) const;
    // Throws ContentError unless the name is a scene file under scenes/.
    void checkSceneName(const std::string& name) const;
    std::vector<std::string> sceneNames() const;
    std::vector<std::string> templateNames() const;

    // The file as it is named in messages: "content/scenes/GamePlay.json".
    std::string sceneLabel(const std::string& name) const { return "content/scenes/" + name + ".json"; }
    std::string templateLabel(const std::string& name) const { return "content/templates/" + name + ".json"; }

    // Parses a file; a syntax error throws ContentError naming the file, line and column.
    nlohmann::json readJson(const std::filesystem::path& file, const std::string& label) const;
    std::filesystem::path scenePath(const std::string& name) const { return root_ / "scenes" / (name + ".json"); }

    // Objects of a scene, not yet live.
    std::vector<std::unique_ptr<SceneObject>> buildScene(const std::string& name);
    std::unique_ptr<SceneObject> buildTemplate(const std::string& name);
    // Builds a template once to find its mistakes; throws ContentError for a missing or bad one.
    void checkTemplate(const std::string& name);

private:
    const nlohmann::json& templateJson(const std::string& name);

    std::filesystem::path root_;
    std::map<std::string, nlohmann::json> templates_;
    std::set<std::string> checkedTemplates_;
};

// Scene names are single file names; template names may have folders. Neither may leave its folder.
bool isSafeContentName(const std::string& name, bool allowFolders);

} // namespace platform
