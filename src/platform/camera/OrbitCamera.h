#pragma once
// A third-person camera that circles a target. Put it on the camera rig (the object carrying the Camera, or
// the Camera's parent). Each time it is enabled it places the rig `defaultDistance` behind `mainTarget`
// (opposite the way the target faces then), `startPitch` degrees above it, looking at a point `lookHeight`
// above the target's origin; while it stays enabled it keeps that distance as the target moves and turns
// about it with the player's look input (see LookInput.h), scaled by `sensitivity`. A wall between the
// target and the camera pulls the camera in to just before the wall.
//
// The game drives it through its fields: the form switcher sets `defaultDistance` and `mainTarget`, and the
// level start enables it for a moment to put the camera behind the avatar, then leaves the following to a
// SmoothFollow on the same rig (which holds still while this one is enabled).
//
// Members scripts read: `defaultDistance`, `mainTarget`, `enabled`; also `yaw`, `pitch` (degrees) and
// `distance` (after walls), read-only.
#include "platform/core/Component.h"

#include <string>

namespace platform {

class OrbitCamera : public Component {
  public:
    float defaultDistance = 6.0f;
    ObjectRef mainTarget;
    float lookHeight = 1.5f; // the point looked at, above the target's origin
    float startPitch = 15.0f;
    float minPitch = -20.0f, maxPitch = 70.0f;
    // Read from the preferences store at every enable (see storedSensitivity); the value stays when the
    // store has none.
    float sensitivity = 2.5f;
    std::string sensitivityKey = "cameraSens";
    float wallMargin = 0.3f; // how far before a wall the camera stops (more when its lens needs it)
    float nearestDistance = 1.5f; // pulled in closer than this, it rises over the target instead

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    float distance() const { return distance_; }

    void onEnabled() override;
    void onLateFrame() override;
    std::string checkFields() const override;

  private:
    // Puts the rig where the angles and the distance say, short of walls.
    void place(SceneObject& target);

    float yaw_ = 0, pitch_ = 0, distance_ = 0;
};

} // namespace platform
