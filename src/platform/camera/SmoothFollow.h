#pragma once
// A camera rig that trails a moving point with damping. Put it on the camera rig with `target` set to the
// point to follow (a form's "camTarget" child).
//
// When it starts following (its first frame, a new target, or when something else moved the rig since its
// last frame, such as an OrbitCamera on the same rig that just let go) it keeps the rig where it is and takes
// its offset from there: the direction and distance from the target to the rig. Then, every frame after the
// other updates:
// - the point it looks at catches up with the target at `followDamping` (per second), so quick moves of the
//   avatar (a jump, a landing) reach the camera softened, and a jump of more than `snapDistance` is taken
//   at once;
// - the distance eases toward `distance` at `distanceDamping`, or, when an OrbitCamera is on the rig,
//   toward that one's `defaultDistance` (so the form switcher's distances hold for both);
// - the player's look input (see LookInput.h) turns it about the target at `sensitivity`, read from the
//   preferences store at every enable like the OrbitCamera's; pitch stays within `minPitch`..`maxPitch`;
// - the direction is kept in the world, not turned with the target, so the avatar can run toward or across
//   the camera without the view swinging, and the player's turns stay put;
// - a wall between the target and the camera pulls the camera in to just before it (the target's own
//   colliders, and those of the object it belongs to, never count).
// While an OrbitCamera on the same rig is enabled, this one holds still and lets it place the camera.
//
// Members scripts read: `target`.
#include "platform/core/Component.h"

#include <glm/vec3.hpp>

#include <string>

namespace platform {

class SmoothFollow : public Component {
  public:
    ObjectRef target;
    float distance = 6.0f;
    float startPitch = 15.0f; // when the rig stands on the target and gives no direction of its own
    float minPitch = -20.0f, maxPitch = 70.0f;
    float followDamping = 8.0f;
    float distanceDamping = 3.0f;
    float snapDistance = 30.0f;
    float sensitivity = 2.5f;
    std::string sensitivityKey = "cameraSens";
    float wallMargin = 0.3f;
    float nearestDistance = 1.5f; // pulled in closer than this, it rises over the target instead

    void onEnabled() override;
    void onLateFrame() override;
    std::string checkFields() const override;

  private:
    void takeOffset(const SceneObject& followed);

    ObjectRef following_; // the target the offset was taken from
    bool handedOver_ = true;
    glm::vec3 pivot_{0.0f};
    glm::vec3 placed_{0.0f}; // where it last put the rig
    float yaw_ = 0, pitch_ = 0, distance_ = 0;
};

} // namespace platform
