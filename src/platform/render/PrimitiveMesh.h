#pragma once
// The primitive shapes every mesh is made of, as triangle lists. Sizes: box 1 x 1 x 1, sphere 1 across,
// cylinder and capsule 1 across and 2 tall (along Y), plane 10 x 10 on the ground facing up; each centred on
// its origin. Each triangle winds counter-clockwise about its outward normal (right-hand rule).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Primitive { Box, Sphere, Cylinder, Capsule, Plane };
constexpr int primitiveCount = 5;

std::optional<Primitive> primitiveNamed(std::string_view name);
const char* primitiveName(Primitive primitive);
// "box, sphere, cylinder, capsule, plane": for messages.
std::string primitiveNameList();
// The radius of a sphere about the origin that holds the whole shape.
float primitiveBoundingRadius(Primitive primitive);

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices; // three per triangle
};

// `coarse`: the round shapes with a few corners only, for drawing them far away; box and plane are the same.
MeshData buildPrimitive(Primitive primitive, bool coarse = false);
// Whether a shape has a coarse form that differs from its full one.
constexpr bool hasCoarseForm(Primitive primitive) {
    return primitive == Primitive::Sphere || primitive == Primitive::Cylinder ||
           primitive == Primitive::Capsule;
}

} // namespace platform
