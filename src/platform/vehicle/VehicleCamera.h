#pragma once
// The car's camera rig: after every frame it stands `distance` behind and `height` above its target, turning
// after the car's heading and height smoothly (by `rotationDamping` and `heightDamping` a second, so a
// fast car keeps its distance), and looks at the point `lookHeight` above the car. A ray from that point to
// the camera pulls it in front of any wall in between. Shown again, it starts right behind the car.
//
// The field of view widens with the target's speed: `fieldOfViewMin` at rest, `fieldOfViewMax` at its
// VehicleController's maxSpeed and above, moving there by `fieldOfViewDamping` a second. Other components
// (the nitro) change the range; `fieldOfView` reads the angle now, which the Camera on the rig's object or
// below it is given. Wider than `steadyFieldOfView`, the camera comes in (to no nearer than
// `nearestDistance`, and down to no less than 1 m over the look point) so the car keeps the size it has on
// screen at that angle: a nitro's wide view shows more of the street without leaving the car small and far
// off.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

namespace platform {

class VehicleCamera : public Component {
  public:
    ObjectRef target; // the car
    float distance = 6.0f;
    float height = 2.5f;
    float lookHeight = 1.0f;
    float heightDamping = 3.0f;
    float rotationDamping = 4.0f;
    float fieldOfViewMin = 55.0f; // degrees
    float fieldOfViewMax = 75.0f;
    float fieldOfViewDamping = 3.0f;
    float wallMargin = 0.3f; // how far in front of a wall the camera stops (more when its lens needs it)
    float nearestDistance = 3.0f;
    float steadyFieldOfView = 75.0f; // degrees

    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfViewRange(float minimum, float maximum);
    // Puts the camera behind the target at once, without easing.
    void snap();

    void onEnabled() override;
    void onLateFrame() override;
    std::string checkFields() const override;

  private:
    void follow(float dt);
    float wantedFieldOfView() const;

    float yaw_ = 0;          // degrees
    float cameraHeight_ = 0; // world y
    float fieldOfView_ = 55.0f;
    bool placed_ = false;
    bool warnedNoTarget_ = false;
};

} // namespace platform
