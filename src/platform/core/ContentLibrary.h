#pragma once
// The content folder: scenes under scenes/, templates under templates/, each a JSON file. Names are checked
// to stay inside their folder; templates are parsed once and checked once.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

// What one content file may ask for. A file past these is refused before anything is built, so a mistake
// in it cannot exhaust the stack or the memory.
inline constexpr int maxObjectNesting = 256;                // levels of objects, templates' own included
inline constexpr std::size_t maxObjectsPerLoad = 1'000'000; // objects one scene or template load creates
inline constexpr int maxJsonNesting = 1024;                 // arrays and objects inside each other

// Parses the text of a content file. Every mistake throws one ContentError naming `label`: a syntax error
// with its line and column; a duplicate key, a number out of range or nesting past maxJsonNesting with
// where it stands ("objects[0].children[2].name").
nlohmann::json parseContentJson(std::string_view text, const std::string& label);

// How much a template or a file builds: its objects, and how many levels deep they go.
struct ContentExtent {
    std::size_t objects = 0;
    int depth = 0;
};

class ContentLibrary {
  public:
    explicit ContentLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    bool hasScene(const std::string& name) const;
    bool hasTemplate(const std::string& name) const;
    // Throws ContentError unless the name is a scene file under scenes/.
    void checkSceneName(const std::string& name) const;
    // A folder entry that cannot be read (a symbolic-link loop, no permission) is left out; with
    // `problems`, each such entry adds one message naming it.
    std::vector<std::string> sceneNames(std::vector<std::string>* problems = nullptr) const;
    std::vector<std::string> templateNames(std::vector<std::string>* problems = nullptr) const;

    // The file as it is named in messages: "content/scenes/GamePlay.json".
    std::string sceneLabel(const std::string& name) const { return "content/scenes/" + name + ".json"; }
    std::string templateLabel(const std::string& name) const { return "content/templates/" + name + ".json"; }

    // Parses a file; a syntax error throws ContentError naming the file, line and column.
    nlohmann::json readJson(const std::filesystem::path& file, const std::string& label) const;
    std::filesystem::path scenePath(const std::string& name) const {
        return root_ / "scenes" / (name + ".json");
    }

    // Objects of a scene, not yet live.
    std::vector<std::unique_ptr<SceneObject>> buildScene(const std::string& name);
    std::unique_ptr<SceneObject> buildTemplate(const std::string& name);
    // Builds a template once to find its mistakes; throws ContentError for a missing or bad one.
    void checkTemplate(const std::string& name);

    // What one instance of the template builds, found from its file without building it (once per name).
    // Throws ContentError for a template that instantiates itself, or one past the limits.
    ContentExtent templateExtent(const std::string& name);
    // "A → B → A" when measuring `name` now would instantiate it inside itself; empty otherwise.
    std::string templateCycle(const std::string& name) const;

  private:
    const nlohmann::json& templateJson(const std::string& name);

    std::filesystem::path root_;
    std::map<std::string, nlohmann::json> templates_;
    std::set<std::string> checkedTemplates_;
    std::map<std::string, ContentExtent> extents_;
    std::vector<std::string> measuring_; // templates being measured, outermost first
};

// Scene names are single file names; template names may have folders. Neither may leave its folder.
bool isSafeContentName(const std::string& name, bool allowFolders);

} // namespace platform
