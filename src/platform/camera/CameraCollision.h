#pragma once
// What the camera rigs share: keeping a camera out of walls, the direction an orbit angle looks along, and
// turning an object to look at a point.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

class SceneObject;

namespace camera {

// Where a camera wanted at `wanted`, looking at `pivot`, may stand: the ray from the pivot toward the wanted
// place meets the first solid collider (triggers do not count, nor colliders on `ignored` or below it, the
// followed body's own) and the camera stops `margin` before it, never behind the pivot. Without a hit, the
// wanted place itself.
glm::vec3 keepOutOfWalls(glm::vec3 pivot, glm::vec3 wanted, const SceneObject* ignored, float margin);

// Whether `object` is `root` or lies below it.
bool isWithin(const SceneObject* object, const SceneObject* root);

// The direction a camera looks along at this yaw (degrees about +Y, 0 looks along +Z) and pitch (degrees,
// positive looks down).
glm::vec3 lookDirection(float yawDegrees, float pitchDegrees);

// Turns `object` so its forward (+Z) points at `point` with +Y up; nothing when it stands at the point.
void lookAt(SceneObject& object, glm::vec3 point);

} // namespace camera
} // namespace platform
