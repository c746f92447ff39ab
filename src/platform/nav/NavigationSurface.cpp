/*
 * Describes walkable ground as boxes and holds the box helpers that obstacles share: one places
 * boxes in the world, the other checks their sides.
 */
#include "platform/nav/NavigationSurface.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

DECLARE_RECORD(NavigationBox) {
    type.field("center", &NavigationBox::center).field("size", &NavigationBox::size);
}

DECLARE_COMPONENT(NavigationSurface, Component) {
    type.field("center", &NavigationSurface::center)
        .field("size", &NavigationSurface::size)
        .field("boxes", &NavigationSurface::boxes);
}

// The scale is applied to a point first, so the size does not stretch the centre. With centre (0,
// 1, 0) and size (4, 2, 4), the cube corner (0.5, 0.5, 0.5) becomes (2, 1, 2), then (2, 2, 2) in
// the object's space, before the world matrix.
std::vector<glm::mat4> worldBoxes(const SceneObject& object, const std::vector<NavigationBox>& boxes) {
    const glm::mat4 world = object.worldMatrix();
    std::vector<glm::mat4> out;
    out.reserve(boxes.size());
    for (const NavigationBox& box : boxes)
        out.push_back(glm::scale(glm::translate(world, box.center), box.size));
    return out;
}

std::string checkBoxes(const std::vector<NavigationBox>& boxes, const char* field) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const glm::vec3 s = boxes[i].size;
        // Negated so that NaN is refused too. The index appears only for longer lists, as in
        // "boxes[1]" for the second of two.
        if (!(s.x > 0 && s.y > 0 && s.z > 0))
            return std::string(field) + (boxes.size() > 1 ? "[" + std::to_string(i) + "]" : "") +
                   ": every side of a box must be above 0";
    }
    return {};
}

std::vector<NavigationBox> NavigationSurface::shape() const {
    if (!boxes.empty()) return boxes;
    return {NavigationBox{center, size}};
}

std::string NavigationSurface::checkFields() const {
    return boxes.empty() ? checkBoxes(shape(), "size") : checkBoxes(boxes, "boxes");
}

} // namespace platform
