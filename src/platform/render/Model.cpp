/*
 * Turns model JSON into a Model, checking keys, types and ranges on the way and throwing
 * ContentError at the first mistake. parseModel checks the document, has readPart build each part,
 * then refuses repeated names and widens the bounding radius. PartReader holds the entry being
 * read, so that its messages can say which part and key are wrong. checkModelFolder runs the same
 * parser over the model folder and collects the messages instead of stopping.
 */
#include "platform/render/Model.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/NumberRange.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <set>

namespace platform {

using nlohmann::json;

namespace {
// Keeps references to the label and the entry, so it must not outlive either; readPart uses it
// only as a local.
class PartReader {
  public:
    PartReader(const std::string& label, std::size_t index, const json& entry)
        : label_(label), entry_(entry) {
        where_ = "parts[" + std::to_string(index) + "]";
        // The constructor runs before readPart has checked the entry, so the type is tested here
        // before the name is looked up. A part without a usable name is identified by its index
        // alone.
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
            where_ += " \"" + entry["name"].get<std::string>() + "\"";
    }

    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw ContentError(label_ + ": " + where_ + (key.empty() ? "" : ": " + key) + ": " + what);
    }

    float number(const json& j, const std::string& key) const {
        if (!j.is_number()) fail(key, "expected a number, got " + j.dump());
        const double v = j.get<double>();
        // The check is made on the double, before the narrowing cast, so 1e300 is reported instead
        // of being cast to a float that cannot hold it.
        if (!fitsIn<float>(v)) fail(key, j.dump() + " is out of range: expected " + rangeOf<float>());
        return static_cast<float>(v);
    }

    glm::vec3 vec3(const std::string& key, glm::vec3 fallback) const {
        if (!entry_.contains(key)) return fallback;
        const json& j = entry_[key];
        if (!j.is_array() || j.size() != 3) fail(key, "expected [x, y, z], got " + j.dump());
        return {number(j[0], key), number(j[1], key), number(j[2], key)};
    }

    Color color() const {
        if (!entry_.contains("color")) return {};
        const json& j = entry_["color"];
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                float parts[4] = {1, 1, 1, 1};
                // Each pair of hex digits fills one channel: i runs 1, 3, 5 (and 7), and i / 2
                // gives 0, 1, 2 (and 3). "#556b2f" starts with 55, which is 85, or 0.333 after
                // dividing by 255. With six digits the fourth entry is never written, so alpha
                // stays 1.
                for (std::size_t i = 1; i + 1 < s.size(); i += 2)
                    parts[i / 2] = static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
                return {parts[0], parts[1], parts[2], parts[3]};
            }
        } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            Color c;
            c.r = number(j[0], "color");
            c.g = number(j[1], "color");
            c.b = number(j[2], "color");
            if (j.size() == 4) c.a = number(j[3], "color");
            return c;
        }
        // Strings of the wrong form end up here as well as wrong types, because the branches above
        // return only on success.
        fail("color", "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)], got " + j.dump());
    }

  private:
    const std::string& label_;
    const json& entry_;
    std::string where_;
};

ModelPart readPart(const std::string& label, std::size_t index, const json& entry) {
    const PartReader reader(label, index, entry);
    if (!entry.is_object()) reader.fail("", "a part is a JSON object");
    for (const auto& [key, value] : entry.items()) {
        static const char* const known[] = {"name",  "mesh",  "position", "rotation",
                                            "scale", "color", "texture",  "material"};
        // Unknown keys are refused, so a misspelt "colour" is reported rather than silently
        // leaving the default.
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return key == k; }))
            reader.fail(key, "unknown part key");
    }
    ModelPart part;
    if (!entry.contains("name") || !entry["name"].is_string())
        reader.fail("name", "every part needs a name (a string)");
    part.name = entry["name"].get<std::string>();
    if (part.name.empty()) reader.fail("name", "a part name must not be empty");
    if (!entry.contains("mesh") || !entry["mesh"].is_string())
        reader.fail("mesh", "every part needs a mesh: one of " + primitiveNameList());
    const std::string mesh = entry["mesh"].get<std::string>();
    const auto primitive = primitiveNamed(mesh);
    if (!primitive)
        reader.fail("mesh", "unknown primitive \"" + mesh + "\" (one of " + primitiveNameList() + ")");
    part.mesh = *primitive;

    const glm::vec3 position = reader.vec3("position", glm::vec3(0));
    const glm::vec3 r = glm::radians(reader.vec3("rotation", glm::vec3(0)));
    const glm::vec3 scale = reader.vec3("scale", glm::vec3(1));
    // The message may read entry["scale"] directly: the fallback of 1 passes this test, so a
    // failure means the key is present.
    if (!(scale.x > 0 && scale.y > 0 && scale.z > 0))
        reader.fail("scale", "every axis must be above 0, got " + entry["scale"].dump());
    // Yaw, then pitch, then roll: the same order as object rotations in scene files.
    const glm::quat rotation = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied right to left: scale, rotate, then move. With scale 2.4 on x, no rotation and
    // position [0, 0.6, 0], the point (0.5, 0, 0) goes to (1.2, 0.6, 0). Another order would shear
    // turned parts or scale their positions.
    part.local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                 glm::scale(glm::mat4(1.0f), scale);
    part.color = reader.color();

    if (entry.contains("texture")) {
        if (!entry["texture"].is_string()) reader.fail("texture", "expected a pattern name (a string)");
        const auto texture = textureNamed(entry["texture"].get<std::string>());
        if (!texture)
            reader.fail("texture", "unknown pattern \"" + entry["texture"].get<std::string>() +
                                       "\" (one of " + textureNameList() + ")");
        part.texture = *texture;
    }
    if (entry.contains("material")) {
        const json& m = entry["material"];
        // Unsigned values are compared as 64-bit unsigned, so a huge one cannot turn negative or
        // be cut down to a valid slot. Numbers written with a fraction, such as 3.0, are neither
        // kind and are refused.
        const bool fits = m.is_number_unsigned()
                              ? m.get<std::uint64_t>() <= static_cast<std::uint64_t>(maxMaterialSlot)
                              : m.is_number_integer() && m.get<std::int64_t>() >= 0 &&
                                    m.get<std::int64_t>() <= maxMaterialSlot;
        if (!fits)
            reader.fail("material", "expected a material slot (a whole number from 0 to " +
                                        std::to_string(maxMaterialSlot) + "), got " + m.dump());
        part.material = static_cast<int>(m.get<std::int64_t>());
    }
    return part;
}
} // namespace

Model parseModel(const json& doc, const std::string& label) {
    if (!doc.is_object() || !doc.contains("parts") || !doc["parts"].is_array())
        throw ContentError(label + ": a model file is an object with a \"parts\" array");
    for (const auto& [key, value] : doc.items())
        if (key != "parts") throw ContentError(label + ": " + key + ": unknown model key");
    const json& parts = doc["parts"];
    if (parts.empty()) throw ContentError(label + ": parts: a model needs at least one part");
    Model model;
    std::set<std::string> names;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ModelPart part = readPart(label, i, parts[i]);
        // The set's insert reports false for a name already there, so the later of two equal names
        // is the one blamed.
        if (!names.insert(part.name).second)
            throw ContentError(label + ": parts[" + std::to_string(i) + "] \"" + part.name +
                               "\": name: another part has this name");
        // An upper bound on how far the part extends from the model's origin: the distance to its
        // centre plus the primitive's radius stretched by the largest axis. Rotation keeps
        // lengths, so the first three columns of local measure the scales. Position [0, 0.6, 0]
        // with scale [2.4, 0.8, 4] gives 0.6 + 4 * radius.
        const float reach =
            glm::length(glm::vec3(part.local[3])) +
            primitiveBoundingRadius(part.mesh) *
                std::max({glm::length(glm::vec3(part.local[0])), glm::length(glm::vec3(part.local[1])),
                          glm::length(glm::vec3(part.local[2]))});
        model.boundingRadius = std::max(model.boundingRadius, reach);
        model.parts.push_back(std::move(part));
    }
    return model;
}

std::vector<std::string> checkModelFolder(const ContentLibrary& content) {
    namespace fs = std::filesystem;
    std::vector<std::string> mistakes;
    const fs::path folder = content.root() / "models";
    std::error_code ec;
    // A missing folder counts as no mistakes, and the error code keeps this test from throwing.
    if (!fs::is_directory(folder, ec)) return mistakes;
    fs::recursive_directory_iterator it(folder, ec), end;
    // Stepping with an error code ends the loop on a listing failure instead of throwing; ec is
    // then reported after it, alongside the mistakes already found.
    for (; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        const std::string label = "content/models/" + it->path().lexically_relative(folder).generic_string();
        try {
            // The parsed model is dropped, since only the exception matters here. Parsing stops at
            // its first error, so a file adds at most one message.
            parseModel(content.readJson(it->path(), label), label);
        } catch (const ContentError& e) {
            mistakes.emplace_back(e.what());
        }
    }
    if (ec) mistakes.push_back("content/models: cannot be listed (" + ec.message() + ")");
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(mistakes.begin(), mistakes.end());
    return mistakes;
}

} // namespace platform
