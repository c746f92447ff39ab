#pragma once
// What the camera rigs share: keeping a camera out of walls, the direction an orbit angle looks along, and
// turning an object to look at a point.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

class SceneObject;

namespace camera {

// Where a camera wanted at `wanted`, looking at `pivot`, may stand: a ball of radius `margin` swept from the
// pivot toward the wanted place stops at the first solid collider it touches (triggers do not count, nor
// colliders on `ignored` or below it, the followed body's own), so a wall beside the line is kept off as
// well as one across it; never behind the pivot. Without a hit, the wanted place itself.
glm::vec3 keepOutOfWalls(glm::vec3 pivot, glm::vec3 wanted, const SceneObject* ignored, float margin);

// keepOutOfWalls, and then: a place closer than `nearest` to the pivot would look out from inside the body
// followed (a wall right behind it), so the camera rises over the pivot on a quarter circle of radius
// `nearest` (as far as a ceiling allows) and looks down on it from there.
glm::vec3 keepClear(glm::vec3 pivot, glm::vec3 wanted, const SceneObject* ignored, float margin, float nearest);

// How far a camera must keep from any wall so no corner of its picture's near plane reaches into it: from
// the camera to a corner of that plane (of the first Camera on `rig` or below it, drawn on a screen as wide
// as 21:9), and never less than `margin`. `margin` alone when the rig has no camera.
float clearance(const SceneObject& rig, float margin);

// Whether `object` is `root` or lies below it.
bool isWithin(const SceneObject* object, const SceneObject* root);

// The direction a camera looks along at this yaw (degrees about +Y, 0 looks along +Z) and pitch (degrees,
// positive looks down).
glm::vec3 lookDirection(float yawDegrees, float pitchDegrees);

// Turns `object` so its forward (+Z) points at `point` with +Y up; nothing when it stands at the point.
void lookAt(SceneObject& object, glm::vec3 point);

} // namespace camera
} // namespace platform
