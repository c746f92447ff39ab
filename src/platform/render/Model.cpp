#include "platform/render/Model.h"

#include "platform/core/Engine.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

using nlohmann::json;

namespace {
class PartReader {
  public:
    PartReader(const std::string& label, std::size_t index, const json& entry) : label_(label), spec_(entry) {
        where_ = "parts[" + std::to_string(index) + "]";
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
            where_ += " \"" + entry["name"].get<std::string>() + "\"";
    }

    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw ContentError(label_ + ": " + where_ + (key.empty() ? "" : ": " + key) + ": " + what);
    }

    float number(const json& j, const std::string& key) const {
        if (!j.is_number()) fail(key, "expected a number, got " + j.dump());
        return j.get<float>();
    }

    glm::vec3 vec3(const std::string& key, glm::vec3 fallback) const {
        if (!spec_.contains(key)) return fallback;
        const json& j = spec_[key];
        if (!j.is_array() || j.size() != 3) fail(key, "expected [x, y, z], got " + j.dump());
        return {number(j[0], key), number(j[1], key), number(j[2], key)};
    }

    Color color() const {
        if (!spec_.contains("color")) return {};
        const json& j = spec_["color"];
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                float parts[4] = {1, 1, 1, 1};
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
        fail("color", "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)], got " + j.dump());
    }

  private:
    const std::string& label_;
    const json& spec_;
    std::string where_;
};

ModelPart readPart(const std::string& label, std::size_t index, const json& entry) {
    const PartReader reader(label, index, entry);
    if (!entry.is_object()) reader.fail("", "a part is a JSON object");
    for (const auto& [key, value] : entry.items()) {
        static const char* const known[] = {"name",  "mesh",  "position", "rotation",
                                            "scale", "color", "texture",  "material"};
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return key == k; }))
            reader.fail(key, "unknown part key");
    }
    ModelPart part;
    if (!entry.contains("name") || !entry["name"].is_string())
        reader.fail("name", "every part needs a name (a string)");
    part.name = entry["name"].get<std::string>();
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
    // Yaw, then pitch, then roll: the same order as object rotations in scene files.
    const glm::quat rotation = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                               glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    part.local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                 glm::scale(glm::mat4(1.0f), scale);
    part.color = reader.color();

    if (entry.contains("texture")) {
        if (!entry["texture"].is_string()) reader.fail("texture", "expected a pattern name (a string)");
        const auto texture = textureNamed(entry["texture"].get<std::string>());
        if (!texture)
            reader.fail("texture", "unknown pattern \"" + entry["texture"].get<std::string>() + "\" (one of " +
                                       textureNameList() + ")");
        part.texture = *texture;
    }
    if (entry.contains("material")) {
        const json& m = entry["material"];
        if (!m.is_number_integer() || m.get<int>() < 0)
            reader.fail("material", "expected a material slot (a whole number from 0), got " + m.dump());
        part.material = m.get<int>();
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
    for (std::size_t i = 0; i < parts.size(); ++i) {
        ModelPart part = readPart(label, i, parts[i]);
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

} // namespace platform
