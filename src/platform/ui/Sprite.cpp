/*
 * Turns JSON descriptions of simple shapes into RGBA pixels. parseSprite checks the text through
 * SpriteReader and throws a ContentError at the first mistake; rasterizeSprite then paints the
 * shapes in file order, later ones over earlier ones, taking each pixel's coverage from its
 * distance to the shape's edge. Positions are fractions of the texture's width and height, while
 * radii and thicknesses passed to the distance function are fractions of its shorter side.
 * SpriteLibrary parses a file when its name is first asked for and remembers the outcome, and
 * checkSpriteFolder parses a whole folder just to collect the mistakes.
 */
#include "platform/ui/Sprite.h"

#include "platform/core/ContentLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberRange.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform::ui {

using nlohmann::json;

namespace {
class SpriteReader {
  public:
    explicit SpriteReader(const std::string& label) : label_(label) {}

    // Never returns, so the checks below can go straight on to use the value they tested. An empty
    // `where` leaves out the middle part of the message.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw ContentError(label_ + (where.empty() ? "" : ": " + where) + ": " + what);
    }

    // Read as a double first, so the range is tested before narrowing: 1e39 is a fine double but
    // more than a float can hold.
    float number(const json& j, const std::string& where) const {
        if (!j.is_number()) fail(where, "expected a number, got " + j.dump());
        const double v = j.get<double>();
        if (!fitsIn<float>(v)) fail(where, j.dump() + " is out of range: expected " + rangeOf<float>());
        return static_cast<float>(v);
    }

    // A whole number from lo to hi, checked before it is converted.
    int whole(const json& j, int lo, int hi, const std::string& where) const {
        std::int64_t v = 0;
        bool fits = false;
        // The unsigned case comes first because is_number_integer is true for it as well.
        // Comparing as unsigned keeps a huge number such as 2^64 - 1 from turning into -1 on
        // conversion; the cast of hi relies on hi not being negative. A number written as 5.0 is
        // neither kind and is refused.
        if (j.is_number_unsigned()) {
            fits = j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
            if (fits) v = static_cast<std::int64_t>(j.get<std::uint64_t>());
        } else if (j.is_number_integer()) {
            v = j.get<std::int64_t>();
            fits = true;
        }
        if (!fits || v < lo || v > hi)
            fail(where, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                            ", got " + j.dump());
        return static_cast<int>(v);
    }

    float positive(const json& j, const std::string& where) const {
        const float v = number(j, where);
        // Written as a negated test so that NaN would fail it too.
        if (!(v > 0)) fail(where, "must be above 0");
        return v;
    }

    glm::vec2 point(const json& j, const std::string& where) const {
        if (!j.is_array() || j.size() != 2) fail(where, "expected [x, y], got " + j.dump());
        return {number(j[0], where), number(j[1], where)};
    }

    Color color(const json& j, const std::string& where) const {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // The digits are checked before std::stoi sees them: it would accept signs and spaces,
            // and it throws exceptions that the callers, which catch ContentError, would not
            // handle.
            const bool shaped = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                                s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!shaped) fail(where, "expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
            float parts[4] = {1, 1, 1, 1};
            // Character i starts a pair and i / 2 is its channel: 1, 3, 5 and 7 give 0, 1, 2 and
            // 3. "#FF8000" becomes 1, 0.502, 0, and alpha keeps its 1.
            for (std::size_t i = 1; i + 1 < s.size(); i += 2)
                parts[i / 2] = static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
            return {parts[0], parts[1], parts[2], parts[3]};
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4))
            fail(where, "expected a colour, got " + j.dump());
        // Array colours are not limited to 0..1 here; rasterizeSprite clamps them. Three numbers
        // leave alpha at Color's own default.
        Color c;
        c.r = number(j[0], where);
        c.g = number(j[1], where);
        c.b = number(j[2], where);
        if (j.size() == 4) c.a = number(j[3], where);
        return c;
    }

    // Each branch reads its fields over the defaults and lists in `keys` the names it knows. A new
    // field must be added to that list as well, or the check at the end refuses it.
    SpriteShape shape(const json& j, const std::string& where) const {
        if (!j.is_object() || !j.contains("shape") || !j["shape"].is_string())
            fail(where, "each shape is an object with a \"shape\" name");
        const std::string kind = j["shape"].get<std::string>();
        std::vector<const char*> keys;
        SpriteShape s;
        auto field = [&](const char* key) -> const json* { return j.contains(key) ? &j[key] : nullptr; };
        auto at = [&](const char* key) { return where + "." + key; };
        if (kind == "rectangle" || kind == "rounded") {
            s.kind = kind == "rectangle" ? SpriteShape::Kind::Rectangle : SpriteShape::Kind::Rounded;
            keys = {"min", "max"};
            if (auto* v = field("min")) s.min = point(*v, at("min"));
            if (auto* v = field("max")) s.max = point(*v, at("max"));
            // Tested even when only one corner is given, since the other one's default may then
            // lie on the wrong side of it.
            if (s.max.x <= s.min.x || s.max.y <= s.min.y) fail(at("max"), "must lie below and right of min");
            if (s.kind == SpriteShape::Kind::Rounded) {
                keys.push_back("radius");
                s.radius = 0.25f;
                if (auto* v = field("radius")) s.radius = positive(*v, at("radius"));
            }
        } else if (kind == "circle" || kind == "ring") {
            s.kind = kind == "circle" ? SpriteShape::Kind::Circle : SpriteShape::Kind::Ring;
            keys = {"center", "radius"};
            if (auto* v = field("center")) s.center = point(*v, at("center"));
            if (auto* v = field("radius")) s.radius = positive(*v, at("radius"));
            if (s.kind == SpriteShape::Kind::Ring) {
                keys.push_back("thickness");
                if (auto* v = field("thickness")) s.thickness = positive(*v, at("thickness"));
            }
        } else if (kind == "polygon" || kind == "triangle") {
            s.kind = SpriteShape::Kind::Polygon;
            keys = {"points"};
            const json* list = field("points");
            if (!list || !list->is_array()) fail(at("points"), "expected an array of [x, y] points");
            for (std::size_t i = 0; i < list->size(); ++i)
                s.points.push_back(point((*list)[i], at("points") + "[" + std::to_string(i) + "]"));
            // Comes before the general check so that a triangle with two points gets its own
            // message.
            if (kind == "triangle" && s.points.size() != 3) fail(at("points"), "a triangle has three points");
            if (s.points.size() < 3) fail(at("points"), "a polygon needs at least three points");
        } else if (kind == "star") {
            s.kind = SpriteShape::Kind::Polygon;
            keys = {"center", "radius", "innerRadius", "tips", "rotation"};
            glm::vec2 center{0.5f};
            float outer = 0.5f, inner = 0.2f, rotation = 0;
            int tips = 5;
            if (auto* v = field("center")) center = point(*v, at("center"));
            if (auto* v = field("radius")) outer = positive(*v, at("radius"));
            if (auto* v = field("innerRadius")) inner = positive(*v, at("innerRadius"));
            if (auto* v = field("rotation")) rotation = number(*v, at("rotation"));
            if (auto* v = field("tips")) tips = whole(*v, 3, maxStarTips, at("tips"));
            s.center = center;
            s.radius = outer;
            // Tip 0 points straight up; positions go round clockwise on screen (y grows downwards).
            for (int i = 0; i < 2 * tips; ++i) {
                // Outer and inner corners alternate, half a tip apart. With the defaults the step
                // is 36 degrees: corner 0 is (0.5, 0) and corner 1, on the inner radius, is about
                // (0.62, 0.34). As these are fractions of both sides, a star stretches with a
                // texture that is not square, unlike a circle.
                const float angle = glm::radians(rotation) + glm::pi<float>() * static_cast<float>(i) / tips;
                const float r = i % 2 == 0 ? outer : inner;
                s.points.push_back(center + r * glm::vec2(std::sin(angle), -std::cos(angle)));
            }
        } else {
            fail(where + ".shape", "unknown shape \"" + kind +
                                       "\" (rectangle, rounded, circle, ring, polygon, triangle, star)");
        }
        keys.push_back("shape");
        keys.push_back("color");
        // A misspelt field is an error, rather than being passed over while its default is used.
        for (const auto& [key, value] : j.items())
            if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return key == k; }) == keys.end())
                fail(where + "." + key, "not a field of a " + kind);
        if (auto* v = field("color")) s.color = color(*v, at("color"));
        return s;
    }

  private:
    // Held by reference, so the label must outlive the reader.
    const std::string& label_;
};

// The one scale for lengths in both directions, which keeps circles round: a radius of 0.25 on a
// 200 by 100 texture is 25 pixels.
float lengthScale(glm::ivec2 size) {
    return static_cast<float>(std::min(size.x, size.y));
}

// Signed distance in pixels from p to the shape's edge: negative inside.
float distance(const SpriteShape& s, glm::vec2 p, glm::vec2 size, float unit) {
    switch (s.kind) {
    case SpriteShape::Kind::Rectangle:
    case SpriteShape::Kind::Rounded: {
        const glm::vec2 lo = s.min * size, hi = s.max * size;
        const glm::vec2 half = (hi - lo) * 0.5f;
        // The radius stops at half the shorter side, where the ends become half circles: 25 pixels
        // on a 40 by 10 box becomes 5.
        const float r =
            s.kind == SpriteShape::Kind::Rounded ? std::min(s.radius * unit, std::min(half.x, half.y)) : 0;
        // abs folds the four quadrants into one, and q is measured from a box shrunk by r, which
        // taking r off again below rounds out. For a plain box with half size (20, 5), a point
        // (23, 9) from the centre has q (3, 4) and distance 5; the centre itself has q (-20, -5)
        // and distance -5, its nearest edge.
        const glm::vec2 q = glm::abs(p - (lo + hi) * 0.5f) - (half - r);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    }
    case SpriteShape::Kind::Circle:
        return glm::length(p - s.center * size) - s.radius * unit;
    case SpriteShape::Kind::Ring: {
        // The radius is the outer edge and the thickness goes inwards. With 40 and 10 pixels the
        // middle line is at 35, so a point 38 from the centre gives -2 and one at 42 gives 2.
        const float half = s.thickness * unit * 0.5f;
        return std::abs(glm::length(p - s.center * size) - (s.radius * unit - half)) - half;
    }
    case SpriteShape::Kind::Polygon: {
        const std::size_t n = s.points.size();
        glm::vec2 v0 = s.points[0] * size;
        // Squared until the end, so a single square root serves all the edges.
        float d = glm::dot(p - v0, p - v0);
        float sign = 1;
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const glm::vec2 vi = s.points[i] * size, vj = s.points[j] * size;
            const glm::vec2 e = vj - vi, w = p - vi;
            // The vector from p's nearest point on the edge, the clamp holding that point between
            // the two corners. Two equal neighbouring points give 0/0 here; std::min(d, NaN) then
            // returns d, so its arguments must stay in this order.
            const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // Counts the edges crossed to the right of p, each one flipping the sign, so an odd
            // count means inside and an area that the outline covers twice is outside. Using >=
            // for one end and < for the other counts a corner shared by two edges correctly and
            // skips level edges.
            const bool c1 = p.y >= vi.y, c2 = p.y<vj.y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    }
    }
    // One pixel outside the edge, which gives no coverage: a kind not handled above draws nothing.
    return 1;
}
} // namespace

SpriteDescription parseSprite(std::string_view text, const std::string& label) {
    const SpriteReader read(label);
    const json doc = parseContentJson(text, label);
    if (!doc.is_object() || !doc.contains("shapes") || !doc["shapes"].is_array())
        read.fail("shapes", "a sprite file is an object with a \"shapes\" array");
    SpriteDescription sprite;
    for (const auto& [key, value] : doc.items()) {
        if (key == "size") {
            const glm::vec2 size = read.point(value, "size");
            // Whole numbers are recognised by value, so 64.0 passes here, though `whole` would
            // refuse it for the slice.
            if (size.x < 1 || size.y < 1 || size.x > maxSpriteSize || size.y > maxSpriteSize ||
                size != glm::floor(size))
                read.fail("size",
                          "expected whole numbers of pixels from 1 to " + std::to_string(maxSpriteSize));
            sprite.size = glm::ivec2(size);
        } else if (key == "slice") {
            sprite.slice = read.whole(value, 0, maxSpriteSize / 2, "slice");
        } else if (key != "shapes") {
            read.fail(key, "unknown sprite key");
        }
    }
    // Waits until all keys are read, because the limit depends on the final size, given or
    // default: 64 by 32 allows a slice of up to 16.
    if (sprite.slice * 2 > std::min(sprite.size.x, sprite.size.y))
        read.fail("slice", "must leave the middle of the texture (at most half its shorter side)");
    const json& shapes = doc["shapes"];
    for (std::size_t i = 0; i < shapes.size(); ++i)
        sprite.shapes.push_back(read.shape(shapes[i], "shapes[" + std::to_string(i) + "]"));
    return sprite;
}

// Rows run from the top, four bytes to a pixel: at width 10, (3, 2) starts at byte 92. There is no
// bounds check, so x and y must lie within the size.
Color SpritePixels::at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

SpritePixels rasterizeSprite(const SpriteDescription& sprite) {
    SpritePixels out;
    out.size = sprite.size;
    const std::size_t count =
        static_cast<std::size_t>(sprite.size.x) * static_cast<std::size_t>(sprite.size.y);
    // Blended as floats and rounded to bytes once at the end, so that rounding errors do not build
    // up from shape to shape. It starts out fully transparent.
    std::vector<float> colour(count * 4, 0.0f);
    const glm::vec2 size(sprite.size);
    const float unit = lengthScale(sprite.size);
    for (const SpriteShape& shape : sprite.shapes) {
        const float alpha = std::clamp(shape.color.a, 0.0f, 1.0f);
        for (int y = 0; y < sprite.size.y; ++y)
            for (int x = 0; x < sprite.size.x; ++x) {
                // Measured at the pixel's centre, so an edge that runs exactly between two pixels
                // covers one fully and the other not at all.
                const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                // Coverage of the pixel from the distance to the edge: a one-pixel ramp smooths it.
                const float cover = std::clamp(0.5f - distance(shape, p, size, unit), 0.0f, 1.0f) * alpha;
                if (cover <= 0) continue;
                float* px = &colour[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sprite.size.x) +
                                     static_cast<std::size_t>(x)) *
                                    4];
                // The colour is stored already multiplied by its alpha, and the result stays that
                // way: white at half coverage on an empty pixel gives 0.5 in all four channels.
                // Half-covering blue over opaque red gives (0.5, 0, 0.5, 1).
                const float keep = 1.0f - cover;
                px[0] = std::clamp(shape.color.r, 0.0f, 1.0f) * cover + px[0] * keep;
                px[1] = std::clamp(shape.color.g, 0.0f, 1.0f) * cover + px[1] * keep;
                px[2] = std::clamp(shape.color.b, 0.0f, 1.0f) * cover + px[2] * keep;
                px[3] = cover + px[3] * keep;
            }
    }
    out.rgba.resize(count * 4);
    for (std::size_t i = 0; i < colour.size(); ++i)
        out.rgba[i] = static_cast<unsigned char>(std::lround(std::clamp(colour[i], 0.0f, 1.0f) * 255.0f));
    return out;
}

// Lists the mistakes of the .json files directly in the folder, one message for each bad file, as
// parsing stops at the first error. A folder that does not exist has no mistakes.
std::vector<std::string> checkSpriteFolder(const std::filesystem::path& folder) {
    std::vector<std::string> mistakes;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return mistakes;
    std::filesystem::directory_iterator it(folder, ec), end;
    // Steps with an error code instead of exceptions; a failure ends the loop and is reported
    // after it, along with the mistakes found so far.
    for (; !ec && it != end; it.increment(ec)) {
        const auto& entry = *it;
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const std::string label = "sprites/" + entry.path().filename().string();
        if (!in) {
            mistakes.push_back(label + ": cannot be read");
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        try {
            parseSprite(text.str(), label);
        } catch (const ContentError& e) {
            mistakes.emplace_back(e.what());
        }
    }
    if (ec) mistakes.push_back("sprites: cannot be listed (" + ec.message() + ")");
    // Directory order is unspecified; sorting makes the report the same on each run.
    std::sort(mistakes.begin(), mistakes.end());
    return mistakes;
}

SpriteLibrary::SpriteLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

const SpriteDescription* SpriteLibrary::find(const std::string& name) {
    // An entry without a value records an earlier failure: it returns null at once and logs
    // nothing more.
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second ? &*it->second : nullptr;
    // The entry is made before the file is tried, so every failure below leaves it empty and is
    // remembered. The pointer returned at the end refers into this entry and is good only while
    // the entry stays in place.
    std::optional<SpriteDescription>& slot = loaded_[name];
    // A name with a slash or backslash is treated as not found, even if the path built from it can
    // be opened.
    const bool plainName =
        !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
    const std::filesystem::path file = folder_ / (name + ".json");
    std::ifstream in(file);
    if (!plainName || !in) {
        log::warning("sprite \"", name, "\" not found (no ", file.string(),
                     "): images using it are not drawn");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        slot = parseSprite(text.str(), "sprites/" + name + ".json");
    } catch (const ContentError& e) {
        log::error(e.what(), ": images using it are not drawn");
        return nullptr;
    }
    return &*slot;
}

} // namespace platform::ui
