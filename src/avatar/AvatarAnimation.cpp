/*
 * Each frame reads the controller's velocity and ground contact and writes them to the animation
 * as three flags and a trigger. The frame does nothing unless both components are found.
 */
#include "avatar/AvatarAnimation.h"

#include "platform/anim/AnimationController.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>

DECLARE_COMPONENT(AvatarAnimation, platform::Component) {
    type.field("runThreshold", &AvatarAnimation::runThreshold);
}

void AvatarAnimation::onFrame() {
    auto* controller = object().getComponent<platform::ThirdPersonController>();
    auto* animation = object().getComponentInChildren<platform::AnimationController>();
    if (!controller || !animation) return;
    const glm::vec3 v = controller->velocity();
    const float ground = glm::length(glm::vec2(v.x, v.z));
    const bool grounded = controller->isGrounded();
    animation->setBool("grounded", grounded);
    animation->setBool("running", ground > runThreshold);
    // The line lies halfway between the two speeds: with a run speed of 4 and a sprint speed of 8,
    // the flag goes up above 6.
    animation->setBool("sprinting", ground > 0.5f * (controller->runSpeed + controller->sprintSpeed));
    // Needs last frame's contact, so wasGrounded_ is updated after this test; stepping off a ledge
    // has no upward speed and triggers nothing.
    if (wasGrounded_ && !grounded && v.y > 0.1f) animation->setTrigger("jump");
    wasGrounded_ = grounded;
}
