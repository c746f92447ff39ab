#include "platform/core/ContentLibrary.h"

#include "platform/core/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

bool isSafeContentName(const std::string& name, bool allowFolders) {
    if (name.empty() || name.size() > 200) return false;
    std::size_t segmentStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        const char c = i < name.size() ? name[i] : '/';
        if (c == '/') {
            if (!allowFolders && i < name.size()) return false;
            const std::string segment = name.substr(segmentStart, i - segmentStart);
            if (segment.empty() || segment.front() == '.' || segment.front() == ' ' || segment.back() == ' ')
                return false;
            segmentStart = i + 1;
            continue;
        }
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == ' ' || c == '.';
        if (!ok) return false;
    }
    return true;
}

ContentLibrary::ContentLibrary(fs::path root) : root_(std::move(root)) {}

bool ContentLibrary::hasScene(const std::string& name) const {
    std::error_code ec;
    return isSafeContentName(name, false) && fs::is_regular_file(scenePath(name), ec);
}

bool ContentLibrary::hasTemplate(const std::string& name) const {
    std::error_code ec;
    return isSafeContentName(name, true) && fs::is_regular_file(root_ / "templates" / (name + ".json"), ec);
}

void ContentLibrary::checkSceneName(const std::string& name) const {
    if (!hasScene(name)) throw ContentError("no scene named \"" + name + "\" in content/scenes");
}

namespace {
std::vector<std::string> listJson(const fs::path& folder, bool recursive) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return out;
    auto add = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".json") {
            fs::path rel = fs::relative(e.path(), folder);
            rel.replace_extension();
            out.push_back(rel.generic_string());
        }
    };
    if (recursive)
        for (const auto& e : fs::recursive_directory_iterator(folder)) add(e);
    else
        for (const auto& e : fs::directory_iterator(folder)) add(e);
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

std::vector<std::string> ContentLibrary::sceneNames() const { return listJson(root_ / "scenes", false); }
std::vector<std::string> ContentLibrary::templateNames() const { return listJson(root_ / "templates", true); }

nlohmann::json ContentLibrary::readJson(const fs::path& file, const std::string& label) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(label + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        const std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        const auto lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
        const auto column = at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
        std::string what = e.what();
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        throw ContentError(label + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                           what);
    }
}

std::vector<std::unique_ptr<SceneObject>> ContentLibrary::buildScene(const std::string& name) {
    checkSceneName(name);
    const std::string label = sceneLabel(name);
    const nlohmann::json doc = readJson(scenePath(name), label);
    ContentLoader loader(*this, label);
    auto roots = loader.createScene(doc);
    loader.assignFields();
    return roots;
}

const nlohmann::json& ContentLibrary::templateJson(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    if (!hasTemplate(name)) throw ContentError("no template named \"" + name + "\" in content/templates");
    return templates_.emplace(name, readJson(root_ / "templates" / (name + ".json"), templateLabel(name)))
        .first->second;
}

std::unique_ptr<SceneObject> ContentLibrary::buildTemplate(const std::string& name) {
    const nlohmann::json& doc = templateJson(name);
    ContentLoader loader(*this, templateLabel(name));
    auto root = loader.createTemplate(doc);
    loader.assignFields();
    return root;
}

void ContentLibrary::checkTemplate(const std::string& name) {
    // Marked before building, so two templates that name each other are checked once each.
    if (!checkedTemplates_.insert(name).second) return;
    try {
        buildTemplate(name);
    } catch (...) {
        checkedTemplates_.erase(name);
        throw;
    }
}

} // namespace platform
