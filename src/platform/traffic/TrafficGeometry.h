#pragma once
// Small helpers the traffic files share: level directions and who belongs to whom.
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace platform::traffic {

// The direction with its height dropped, made unit; zero when it has no level part.
inline glm::vec3 level(glm::vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

inline bool isUnder(const SceneObject* o, const SceneObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

} // namespace platform::traffic
