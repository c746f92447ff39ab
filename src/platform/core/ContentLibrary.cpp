/*
 * Turns names into content files and files into object trees. A name is checked before it becomes
 * a path, the file is parsed under a watcher that can say where a mistake stands, and a
 * ContentLoader then creates the objects and afterwards fills their fields. Parsed templates and
 * their measured sizes are cached by name for the life of the library, while the objects are built
 * anew on each request. Loader and library call each other for nested templates, and measuring_
 * records the chain so that a cycle ends in an error.
 */
#include "platform/core/ContentLibrary.h"

#include "platform/core/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

// Splits the name at slashes and checks each segment as it closes. With folders allowed,
// "bosses/bat" passes as "bosses" and "bat", while "a//b" fails on its empty segment and "../x" on
// its leading dot. Letters outside ASCII, backslashes and colons are refused too.
bool isSafeContentName(const std::string& name, bool allowFolders) {
    if (name.empty() || name.size() > 200) return false;
    std::size_t segmentStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        // One step past the end acts as a closing slash, so the last segment goes through the same
        // checks as the others.
        const char c = i < name.size() ? name[i] : '/';
        if (c == '/') {
            if (!allowFolders && i < name.size()) return false;
            const std::string segment = name.substr(segmentStart, i - segmentStart);
            if (segment.empty() || segment.front() == '.' || segment.front() == ' ' || segment.back() == ' ')
                return false;
            segmentStart = i + 1;
            continue;
        }
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-' || c == ' ' || c == '.';
        if (!ok) return false;
    }
    return true;
}

ContentLibrary::ContentLibrary(fs::path root) : root_(std::move(root)) {}

bool ContentLibrary::hasScene(const std::string& name) const {
    std::error_code ec;
    // The name is checked first, so no path is made from one that could leave the folder.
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
std::vector<std::string> listJson(const fs::path& folder, const std::string& label, bool recursive,
                                  std::vector<std::string>* problems) {
    std::vector<std::string> out;
    std::error_code ec;
    // A missing folder gives an empty list and reports no problem.
    if (!fs::is_directory(folder, ec)) return out;
    auto report = [&](const fs::path& where, const std::error_code& error) {
        if (!problems) return;
        const fs::path rel = where.lexically_relative(folder);
        problems->push_back(label + "/" + rel.generic_string() + ": cannot be read (" + error.message() +
                            ")");
    };
    auto add = [&](const fs::directory_entry& e) {
        if (e.path().extension() != ".json") return;
        std::error_code statusError;
        const bool regular = fs::is_regular_file(e.path(), statusError);
        if (statusError) return report(e.path(), statusError);
        if (!regular) return;
        fs::path rel = e.path().lexically_relative(folder);
        // Turns the relative path back into a name the library accepts: "bosses/bat.json" becomes
        // "bosses/bat".
        rel.replace_extension();
        out.push_back(rel.generic_string());
    };
    if (recursive) {
        fs::recursive_directory_iterator it(folder, ec), end;
        // The error_code forms do not throw; an error ends the walk, is reported below, and the
        // names found so far are kept.
        for (; !ec && it != end; it.increment(ec))
            add(*it);
    } else {
        fs::directory_iterator it(folder, ec), end;
        for (; !ec && it != end; it.increment(ec))
            add(*it);
    }
    if (ec) report(folder, ec);
    // Directory order is unspecified, so sorting keeps the result the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Follows the parse to say where a mistake stands, refuses duplicate keys (the library would keep the
// last silently) and stops nesting before it can exhaust the stack of whatever walks the result.
class JsonWatcher {
  public:
    bool operator()(int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
        case E::object_start:
        case E::array_start:
            // Tested before the new frame is pushed: with 1024 levels open, the next opening
            // bracket is refused.
            if (frames_.size() >= static_cast<std::size_t>(maxJsonNesting))
                throw Refusal(where() + ": nested deeper than " + std::to_string(maxJsonNesting) + " levels");
            frames_.push_back({event == E::object_start, {}, {}, 0});
            break;
        case E::key: {
            Frame& f = frames_.back();
            f.key = parsed.get<std::string>();
            if (!f.keys.insert(f.key).second) throw Refusal(where() + ": duplicate key \"" + f.key + "\"");
            break;
        }
        case E::object_end:
        case E::array_end:
            // The frame is popped before next(), so a finished array or object counts as one entry
            // of the array around it.
            frames_.pop_back();
            next();
            break;
        case E::value:
            next();
            break;
        }
        return true;
    }

    // "objects[0].children[2].name": the entry being read.
    std::string where() const {
        std::string out;
        for (const Frame& f : frames_) {
            // An object whose first key has not been read adds nothing, which leaves the path at
            // the object itself. The test on keys tells that state from a key that is an empty
            // string.
            if (!f.object)
                out += "[" + std::to_string(f.index) + "]";
            else if (!f.key.empty() || !f.keys.empty())
                out += (out.empty() ? "" : ".") + f.key;
        }
        return out.empty() ? "top level" : out;
    }

    struct Refusal : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

  private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key;
        std::size_t index;
    };
    void next() {
        // Only arrays count entries; inside an object the current key already tells the place.
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};
} // namespace

nlohmann::json parseContentJson(std::string_view text, const std::string& label) {
    JsonWatcher watcher;
    try {
        // The parser takes its callback by value. Without std::ref it would fill a copy, and
        // where() in the last handler would describe an empty watcher.
        return nlohmann::json::parse(text.data(), text.data() + text.size(), std::ref(watcher));
    } catch (const JsonWatcher::Refusal& e) {
        throw ContentError(label + ": " + e.what());
    } catch (const nlohmann::json::parse_error& e) {
        const std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        const auto lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
        const auto column = at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
        std::string what = e.what();
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        throw ContentError(label + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                           ": " + what);
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double, a string that is not UTF-8, ...: the library's words, its
        // "[json.exception...]" prefix dropped, and where the parse had got to.
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        throw ContentError(label + ": " + watcher.where() + ": " + what);
    }
}

std::vector<std::string> ContentLibrary::sceneNames(std::vector<std::string>* problems) const {
    return listJson(root_ / "scenes", "content/scenes", false, problems);
}
std::vector<std::string> ContentLibrary::templateNames(std::vector<std::string>* problems) const {
    return listJson(root_ / "templates", "content/templates", true, problems);
}

nlohmann::json ContentLibrary::readJson(const fs::path& file, const std::string& label) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(label + ": cannot be read");
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) throw ContentError(label + ": cannot be read");
    return parseContentJson(buffer.str(), label);
}

std::vector<std::unique_ptr<SceneObject>> ContentLibrary::buildScene(const std::string& name) {
    checkSceneName(name);
    const std::string label = sceneLabel(name);
    // The loader queues pointers into this document, so it must stay alive until assignFields has
    // run.
    const nlohmann::json doc = readJson(scenePath(name), label);
    ContentLoader loader(*this, label);
    auto roots = loader.createScene(doc);
    // Fields come after the whole tree, since a reference may name an object that stands later in
    // the file.
    loader.assignFields();
    return roots;
}

const nlohmann::json& ContentLibrary::templateJson(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    if (!hasTemplate(name)) throw ContentError("no template named \"" + name + "\" in content/templates");
    // A map keeps references to its entries valid as others are added, which matters because
    // nested templates are loaded while the outer document is still being read. If reading throws,
    // nothing is stored and the next request tries again.
    return templates_.emplace(name, readJson(root_ / "templates" / (name + ".json"), templateLabel(name)))
        .first->second;
}

std::unique_ptr<SceneObject> ContentLibrary::buildTemplate(const std::string& name) {
    const nlohmann::json& doc = templateJson(name);
    // Each template gets its own loader, so references inside it resolve against its own file and
    // not the file that instantiates it.
    ContentLoader loader(*this, templateLabel(name));
    auto root = loader.createTemplate(doc);
    loader.assignFields();
    return root;
}

std::string ContentLibrary::templateCycle(const std::string& name) const {
    auto it = std::find(measuring_.begin(), measuring_.end(), name);
    if (it == measuring_.end()) return {};
    std::string out;
    // Starts at the repeated name and leaves out whatever led to it: while X, A and B are being
    // measured, asking for A gives the chain from A through B back to A, without X.
    for (; it != measuring_.end(); ++it)
        out += *it + " \u2192 ";
    return out + name;
}

ContentExtent ContentLibrary::templateExtent(const std::string& name) {
    if (auto it = extents_.find(name); it != extents_.end()) return it->second;
    const std::string label = templateLabel(name);
    if (!templateCycle(name).empty()) throw ContentError(label + ": template cycle: " + templateCycle(name));
    // Measuring recurses through nested templates, so the chain is limited to keep it from
    // exhausting the stack.
    if (measuring_.size() >= static_cast<std::size_t>(maxObjectNesting))
        throw ContentError(label + ": instantiated through more than " + std::to_string(maxObjectNesting) +
                           " templates");
    measuring_.push_back(name);
    try {
        const nlohmann::json& doc = templateJson(name);
        ContentExtent extent{1, 1};
        // A malformed file counts as one object; building it reports the mistake.
        if (doc.is_object() && doc.contains("object") && doc["object"].is_object())
            extent = ContentLoader(*this, label).measure({&doc["object"]});
        measuring_.pop_back();
        return extents_.emplace(name, extent).first->second;
    } catch (...) {
        // The entry must go on failure too, or a later request for this template would be reported
        // as a cycle.
        measuring_.pop_back();
        throw;
    }
}

void ContentLibrary::checkTemplate(const std::string& name) {
    // Marked before building, so two templates that name each other are checked once each.
    if (!checkedTemplates_.insert(name).second) return;
    try {
        // The built object is dropped at once; only the errors it may throw matter.
        buildTemplate(name);
    } catch (...) {
        // A failed template is unmarked, so the next reference to it fails again instead of
        // passing as checked.
        checkedTemplates_.erase(name);
        throw;
    }
}

} // namespace platform
