/*
 * Builds the primitive shapes as vertex and index lists, and maps them to names and bounding
 * radii. buildPrimitive() picks the level of detail and hands an empty mesh to one builder. The
 * sphere, the capsule and the cylinder's side go through lathe(), which turns a ring function into
 * a grid; disc() closes the cylinder's ends. The builders append, counting from the vertices
 * already there, so several can share one mesh.
 */
#include "platform/render/PrimitiveMesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace platform {

namespace {
// Indexed by the enum's value, so the order must match Primitive.
constexpr const char* names[primitiveCount] = {"box", "sphere", "cylinder", "capsule", "plane"};
// Corners of the round shapes: around the Y axis, and rings from pole to pole.
struct Detail {
    int segments, rings;
};
constexpr Detail fullDetail{32, 16};
constexpr Detail coarseDetail{10, 6};

std::uint32_t index(const MeshData& mesh) {
    return static_cast<std::uint32_t>(mesh.vertices.size());
}

// Two triangles over four corners given counter-clockwise as seen from the side the quad faces.
void quad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

void box(MeshData& mesh) {
    // Each face's picture reads upright and unmirrored to someone facing it: u runs to their right.
    struct Face {
        glm::vec3 normal, up;
    };
    const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                           {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
    for (const Face& f : faces) {
        const glm::vec3 right = glm::cross(f.normal, f.up);
        // Faces share no vertices, as a corner needs a different normal for each face it belongs
        // to: 24 vertices for 8 corners.
        const std::uint32_t first = index(mesh);
        const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const glm::vec2& c : corners) {
            const glm::vec3 p = 0.5f * f.normal + (c.x - 0.5f) * right + (c.y - 0.5f) * f.up;
            mesh.vertices.push_back({p, f.normal, c});
        }
        // up x right gives the outward normal, hence the corner order 0, 3, 2, 1. For normal +Z
        // and up +Y, right is -X, and the first triangle runs (0.5, -0.5), (0.5, 0.5), (-0.5, 0.5)
        // in x and y, counter-clockwise about +Z.
        quad(mesh, first, first + 3, first + 2, first + 1);
    }
}

// A grid of rings (top to bottom) by segments; ring r at height y(r), radius rad(r), normal n(r, angle).
template <class Ring> void lathe(MeshData& mesh, int segments, int ringCount, Ring ring) {
    // ring(r, angle) must go from top to bottom, or the triangles would face inwards. It supplies
    // everything but u, which is filled in here.
    const std::uint32_t first = index(mesh);
    for (int r = 0; r <= ringCount; ++r) {
        // One vertex more than there are segments: the last lies on the first but has u = 0 where
        // the first has u = 1, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float angle = glm::two_pi<float>() * static_cast<float>(s) / segments;
            MeshVertex v = ring(r, angle);
            v.uv.x = 1.0f - static_cast<float>(s) / segments;
            mesh.vertices.push_back(v);
        }
    }
    const std::uint32_t row = segments + 1;
    for (int r = 0; r < ringCount; ++r)
        for (int s = 0; s < segments; ++s) {
            // With 32 segments a row holds 33 vertices, so r = 1, s = 2 gives first + 35, and the
            // vertex below it is first + 68.
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            // Top-left, bottom-left, bottom-right, top-right as seen from outside.
            quad(mesh, a, a + row, a + row + 1, a + 1);
        }
}

MeshVertex spherePoint(float polar, float angle, float radius, float centreY, float v) {
    const glm::vec3 n(std::sin(polar) * std::sin(angle), std::cos(polar), std::sin(polar) * std::cos(angle));
    return {n * radius + glm::vec3(0, centreY, 0), n, {0, v}};
}

void sphere(MeshData& mesh, Detail detail) {
    const int rings = detail.rings;
    lathe(mesh, detail.segments, rings, [rings](int r, float angle) {
        const float t = static_cast<float>(r) / rings;
        return spherePoint(glm::pi<float>() * t, angle, 0.5f, 0, 1 - t);
    });
}

// Has its own rim vertices, because the side's normals point outwards and these point along Y. The
// sign of facing sets the winding too: the angle grows from +Z towards +X, so centre, a, b is
// counter-clockwise about +Y, and the underside swaps a and b.
void disc(MeshData& mesh, int segments, float y, float facing) {
    const std::uint32_t centre = index(mesh);
    mesh.vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float angle = glm::two_pi<float>() * static_cast<float>(s) / segments;
        const float x = std::sin(angle), z = std::cos(angle);
        mesh.vertices.push_back(
            {{0.5f * x, y, 0.5f * z}, {0, facing, 0}, {0.5f + 0.5f * x, 0.5f + 0.5f * z}});
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
        const std::uint32_t a = centre + 1 + s, b = a + 1;
        if (facing > 0)
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
    }
}

void cylinder(MeshData& mesh, Detail detail) {
    lathe(mesh, detail.segments, 1, [](int r, float angle) {
        const glm::vec3 n(std::sin(angle), 0, std::cos(angle));
        return MeshVertex{n * 0.5f + glm::vec3(0, r == 0 ? 1.0f : -1.0f, 0), n, {0, r == 0 ? 1.0f : 0.0f}};
    });
    disc(mesh, detail.segments, 1, 1);
    disc(mesh, detail.segments, -1, -1);
}

void capsule(MeshData& mesh, Detail detail) {
    // Half the rings for each cap; the equator ring appears twice, once per cap, and the band between
    // them is the straight middle.
    const int half = detail.rings / 2;
    // With 16 rings, half is 8: r from 0 to 8 makes the top cap and r from 9 to 17 the bottom one.
    // Both r = 8 and r = 9 give a polar angle of a quarter turn, at heights 0.5 and -0.5.
    lathe(mesh, detail.segments, 2 * half + 1, [half](int r, float angle) {
        const bool top = r <= half;
        const float polar = glm::half_pi<float>() * static_cast<float>(top ? r : r - 1) / half;
        const float y = top ? 0.5f : -0.5f;
        // Height along the surface, roughly: caps take a quarter each.
        const MeshVertex p = spherePoint(polar, angle, 0.5f, y, 0);
        return MeshVertex{p.position, p.normal, {0, (p.position.y + 1.0f) / 2.0f}};
    });
}

void plane(MeshData& mesh) {
    const std::uint32_t first = index(mesh);
    const glm::vec3 up(0, 1, 0);
    mesh.vertices.push_back({{-5, 0, -5}, up, {0, 0}});
    mesh.vertices.push_back({{-5, 0, 5}, up, {0, 1}});
    mesh.vertices.push_back({{5, 0, 5}, up, {1, 1}});
    mesh.vertices.push_back({{5, 0, -5}, up, {1, 0}});
    quad(mesh, first, first + 1, first + 2, first + 3);
}
} // namespace

std::optional<Primitive> primitiveNamed(std::string_view name) {
    for (int i = 0; i < primitiveCount; ++i)
        if (name == names[i]) return static_cast<Primitive>(i);
    return std::nullopt;
}

const char* primitiveName(Primitive primitive) {
    return names[static_cast<int>(primitive)];
}

std::string primitiveNameList() {
    std::string out;
    for (const char* n : names)
        out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// Inexact values are rounded up so that the sphere still holds the shape: the box's half diagonal
// is sqrt(0.75) = 0.86603, the cylinder's rim lies at sqrt(0.25 + 1) = 1.11803 and the plane's
// corner at sqrt(50) = 7.07107.
float primitiveBoundingRadius(Primitive primitive) {
    switch (primitive) {
    case Primitive::Box:
        return 0.8661f;
    case Primitive::Sphere:
        return 0.5f;
    case Primitive::Cylinder:
        return 1.1181f;
    case Primitive::Capsule:
        return 1.0f;
    case Primitive::Plane:
        return 7.0711f;
    }
    return 1.0f;
}

MeshData buildPrimitive(Primitive primitive, bool coarse) {
    const Detail detail = coarse ? coarseDetail : fullDetail;
    MeshData mesh;
    switch (primitive) {
    case Primitive::Box:
        box(mesh);
        break;
    case Primitive::Sphere:
        sphere(mesh, detail);
        break;
    case Primitive::Cylinder:
        cylinder(mesh, detail);
        break;
    case Primitive::Capsule:
        capsule(mesh, detail);
        break;
    case Primitive::Plane:
        plane(mesh);
        break;
    }
    return mesh;
}

} // namespace platform
