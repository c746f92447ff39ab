/*
 * Moves an upright capsule through the world by shape casts, with its own horizontal and vertical
 * velocity. Each frame collects player input and latches jump presses; each physics step measures
 * the capsule, frees it from overlaps, eases the horizontal velocity, then either walks along the
 * ground or flies under gravity. Both ways go through the same slide routine, which stops at hits,
 * pushes bodies and turns the leftover motion along walls. The capsule measured at the start of
 * the step is shared by the helpers, so it must be set before any of them runs.
 */
#include "platform/character/ThirdPersonController.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(ThirdPersonController, Component) {
    type.field("runSpeed", &ThirdPersonController::runSpeed)
        .field("sprintSpeed", &ThirdPersonController::sprintSpeed)
        .field("jumpHeight", &ThirdPersonController::jumpHeight)
        .field("gravity", &ThirdPersonController::gravity)
        .field("acceleration", &ThirdPersonController::acceleration)
        .field("stepHeight", &ThirdPersonController::stepHeight)
        .field("slopeLimit", &ThirdPersonController::slopeLimit)
        .field("turnSpeed", &ThirdPersonController::turnSpeed)
        .field("radius", &ThirdPersonController::radius)
        .field("height", &ThirdPersonController::height)
        .field("center", &ThirdPersonController::center)
        .field("cameraRelative", &ThirdPersonController::cameraRelative)
        .field("camera", &ThirdPersonController::camera)
        .field("acceptsInput", &ThirdPersonController::acceptsInput)
        .field("collisionMask", &ThirdPersonController::collisionMask)
        .field("pushStrength", &ThirdPersonController::pushStrength)
        .field("horizontalAxis", &ThirdPersonController::horizontalAxis)
        .field("verticalAxis", &ThirdPersonController::verticalAxis)
        .field("jumpButton", &ThirdPersonController::jumpButton)
        .field("sprintButton", &ThirdPersonController::sprintButton)
        .readOnly("isGrounded", &ThirdPersonController::isGrounded)
        .property("velocity", &ThirdPersonController::velocity, &ThirdPersonController::setVelocity)
        .property("moveInput", &ThirdPersonController::moveInput, &ThirdPersonController::setMoveInput)
        .op("setMoveInput", &ThirdPersonController::setMoveInput)
        .op("requestJump", &ThirdPersonController::requestJump)
        .op("setSprint", &ThirdPersonController::setSprint);
}

namespace {
const glm::vec3 up{0.0f, 1.0f, 0.0f};
// The gap kept between the capsule and what it stands on or slides along: casts start clear of surfaces.
constexpr float skin = 0.02f;
// Bounces of one move off walls before the rest of it is dropped.
constexpr int slideLimit = 4;

glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The lengths of the matrix's first three columns are the scale along each axis, parents included;
// a mirrored axis still gives a positive size.
glm::vec3 worldScale(const SceneObject& object) {
    const glm::mat4 m = object.worldMatrix();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// Ends exactly on `to` once it is within reach, so it never overshoots. From speed 0 toward 6 with
// a step of 0.8, the results are 0.8, 1.6 and so on.
glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    return length <= maxStep || length < 1e-6f ? to : from + d * (maxStep / length);
}
} // namespace

void ThirdPersonController::onCreate() {
    if (RigidBody* body = object().getComponent<RigidBody>(); body && !body->isKinematic()) {
        log::warning(object().path(), ":ThirdPersonController moves its object itself; its RigidBody is made "
                                      "kinematic");
        body->setKinematic(true);
    }
    // Only a warning: the collider's radius and height are still used as those of an upright
    // capsule.
    if (const CapsuleCollider* c = object().getComponent<CapsuleCollider>(); c && c->axis() != 1)
        log::warning(object().path(),
                     ":ThirdPersonController stands its capsule upright; its "
                     "CapsuleCollider lies along axis ",
                     c->axis());
}

void ThirdPersonController::onDisabled() {
    reset();
}

// Clears motion and player input but keeps the move and sprint set by code, which hold until
// changed. Not being grounded, the next step takes the flight path and has to land again.
void ThirdPersonController::reset() {
    planar_ = glm::vec3(0.0f);
    vertical_ = 0;
    velocity_ = glm::vec3(0.0f);
    grounded_ = false;
    jumpRequested_ = false;
    playerMove_ = glm::vec2(0.0f);
    playerSprint_ = false;
}

void ThirdPersonController::setVelocity(glm::vec3 velocity) {
    if (!finite(velocity)) {
        log::warning(object().path(), ":ThirdPersonController.velocity cannot be set to a value that is not "
                                      "finite; kept as it was");
        return;
    }
    velocity_ = velocity;
    planar_ = flat(velocity);
    vertical_ = velocity.y;
    // An upward velocity must leave the ground, because a grounded step sets the vertical speed to
    // 0 and would swallow the launch.
    if (velocity.y > 0) grounded_ = false;
}

void ThirdPersonController::onFrame() {
    if (!acceptsInput) {
        playerMove_ = glm::vec2(0.0f);
        playerSprint_ = false;
        return;
    }
    playerMove_ = {Input::axis(horizontalAxis), Input::axis(verticalAxis)};
    playerSprint_ = Input::button(sprintButton);
    // Set but never cleared here: several frames may pass before a physics step, and a press seen
    // in only one of them must survive until then.
    if (Input::buttonDown(jumpButton)) jumpRequested_ = true;
}

UprightCapsule ThirdPersonController::capsule() const {
    const SceneObject& o = object();
    const glm::vec3 scale = worldScale(o);
    UprightCapsule c;
    if (const CapsuleCollider* collider = o.getComponent<CapsuleCollider>()) {
        c.centre = o.transformPoint(collider->center());
        // A capsule is round, so the larger horizontal scale counts. Radius 0.4 and height 1.8
        // under scale (1, 2, 1.5) become 0.6 and 3.6.
        c.radius = collider->radius() * std::max(scale.x, scale.z);
        c.height = collider->height() * scale.y;
    } else {
        c.centre = o.transformPoint(center);
        c.radius = radius * std::max(scale.x, scale.z);
        c.height = height * scale.y;
    }
    return c;
}

UprightCapsule ThirdPersonController::at(glm::vec3 centre) const {
    UprightCapsule c = shape_;
    c.centre = centre;
    return c;
}

glm::vec3 ThirdPersonController::wishDirection() const {
    glm::vec2 input = playerMove_ + codeMove_;
    if (!std::isfinite(input.x) || !std::isfinite(input.y)) return glm::vec3(0.0f);
    // Only input longer than 1 is shortened: (1, 1) becomes about (0.71, 0.71), so diagonals are
    // no faster, while a half-tilted stick keeps its half speed.
    if (glm::length(input) > 1.0f) input = glm::normalize(input);
    glm::vec3 forward{0, 0, 1}, right{1, 0, 0};
    if (cameraRelative) {
        const SceneObject* view = camera.get();
        if (!view)
            if (const Camera* main = Camera::main()) view = &main->object();
        if (view) {
            // Looking straight down, the top of the picture is forward.
            glm::vec3 f = flat(view->forward());
            if (glm::length(f) < 1e-3f) f = flat(view->up());
            const glm::vec3 r = flat(view->right());
            if (glm::length(f) > 1e-3f && glm::length(r) > 1e-3f) {
                // Normalized so the camera's pitch does not slow the run: looking 60 degrees down
                // leaves a flat part of only 0.5.
                forward = glm::normalize(f);
                right = glm::normalize(r);
            }
        }
    }
    return right * input.x + forward * input.y;
}

bool ThirdPersonController::walkable(const ShapeHit& hit) const {
    // Compares the normal's upward part with the cosine of the limit. At 45 degrees that is about
    // 0.707, so a normal with y 0.8 passes; the small slack below admits slopes exactly at the
    // limit.
    const float limit = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 89.9f)));
    if (hit.normal.y >= limit - 1e-4f) return true;
    if (hit.normal.y <= 0.0f) return false;
    // The round bottom resting on an edge sees a tilted normal; the surface just past the edge tells the
    // truth (a step's top is level, a steep slope stays steep).
    const glm::vec3 outward = flat(hit.point - shape_.centre);
    // Steps slightly outward from the capsule's axis, past the edge. The ray then runs from 0.05
    // above the contact to 0.05 below it, and the first hit not on this object decides.
    const glm::vec3 nudge = glm::length(outward) > 1e-5f ? glm::normalize(outward) * 0.02f : glm::vec3(0.0f);
    for (const RaycastHit& ray :
         Physics::raycastAll(hit.point + nudge + up * 0.05f, -up, 0.1f, collisionMask, false)) {
        if (ray.object == &object()) continue;
        return ray.normal.y >= limit - 1e-4f;
    }
    return false;
}

std::optional<ShapeHit> ThirdPersonController::cast(glm::vec3 centre, glm::vec3 direction,
                                                    float distance) const {
    return Physics::capsuleCast(at(centre), direction, distance, collisionMask, &object(), false);
}

// Gives the body at most the impulse needed to match the speed of the blocked motion, capped by
// pushStrength. With the capsule blocked at 6 m/s, a resting body of mass 0.1 gets 0.6 and reaches
// 6 m/s, while one of mass 10 would need 60, gets 1 and reaches 0.1 m/s.
void ThirdPersonController::push(const ShapeHit& hit, glm::vec3 along, float dt) const {
    RigidBody* body = hit.body;
    if (!body || body->isKinematic() || body->mass() <= 0 || pushStrength <= 0 || dt <= 0) return;
    const glm::vec3 direction = flat(-hit.normal);
    if (glm::length(direction) < 1e-3f) return; // standing on it or under it: no shove
    const glm::vec3 d = glm::normalize(direction);
    const float speed = glm::dot(along, d) / dt;
    const float wanted = speed - glm::dot(body->velocity(), d);
    // A body already moving away at least this fast is left alone; the push never slows it.
    if (wanted <= 0) return;
    body->addImpulse(d * std::min(wanted * body->mass(), pushStrength));
}

ThirdPersonController::Slide ThirdPersonController::slide(glm::vec3 centre, glm::vec3 move, Pass pass,
                                                          float dt) {
    Slide out;
    // Each round moves up to the next hit and carries on with the leftover motion turned along it.
    // Motion still left after the last round is dropped, which ends the loop in tight corners.
    for (int i = 0; i < slideLimit; ++i) {
        const float length = glm::length(move);
        if (length < 1e-5f) break;
        const glm::vec3 direction = move / length;
        const std::optional<ShapeHit> hit = cast(centre, direction, length + skin);
        if (!hit) {
            centre += move;
            break;
        }
        // The cast reaches one skin further than the move so the gap can be kept. A move of 0.12
        // with a hit at 0.05 travels 0.03 and leaves 0.09; a hit closer than the skin gives 0,
        // never a step back.
        const float travel = std::max(hit->distance - skin, 0.0f);
        centre += direction * travel;
        glm::vec3 rest = direction * (length - travel);
        // Uses the leftover before its part into the surface is removed below, since that part is
        // what drives the push.
        push(*hit, rest, dt);
        // Moving across, the edge of a step looks like a ramp to the round bottom: it is a wall there, and
        // the step is climbed by rising first.
        const float limit = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 89.9f)));
        const bool ground = pass == Pass::Landing  ? walkable(*hit)
                            : pass == Pass::Slopes ? hit->normal.y >= limit - 1e-4f
                                                   : false;
        // Landing needs downward motion, so a jump rising past a ledge does not stick to it. The
        // rest of the move is dropped on landing.
        if (pass == Pass::Landing && ground && direction.y < 0) {
            out.landed = true;
            out.ground = hit->point;
            break;
        }
        if (hit->normal.y < -0.5f) out.hitCeiling = true;
        // What it cannot stand on is a wall: sliding along it never lifts the capsule.
        glm::vec3 normal = hit->normal;
        // For example, a normal of (0.8, 0.6, 0) too steep to stand on counts as (1, 0, 0), so
        // running against it does not turn into climbing.
        if (!ground && normal.y > 0) {
            const glm::vec3 side = flat(normal);
            if (glm::length(side) > 1e-3f) normal = glm::normalize(side);
        }
        // The wanted velocity is kept: only the motion is turned along the wall, so it runs on at full pace
        // once the wall ends.
        rest -= normal * glm::dot(rest, normal);
        move = rest;
    }
    out.centre = centre;
    return out;
}

// On the ground: over a step if there is one, else along the floor, then back down onto it.
glm::vec3 ThirdPersonController::walk(glm::vec3 start, glm::vec3 move, float dt) {
    if (stepHeight > 0) {
        // Rises only as far as the headroom allows: a ceiling 0.22 above the capsule gives a raise
        // of 0.20.
        float raise = stepHeight;
        if (const std::optional<ShapeHit> above = cast(start, up, stepHeight + skin))
            raise = std::max(above->distance - skin, 0.0f);
        const Slide across = slide(start + up * raise, move, Pass::WallsOnly, dt);
        // Goes down by the raise plus another stepHeight, so the capsule follows stairs and slopes
        // downward too instead of going airborne at each drop.
        const Slide down = slide(across.centre, -up * (raise + stepHeight), Pass::Landing, dt);
        // Where it stands must be no higher than a step: the round bottom would ride up a taller edge.
        const float feet = start.y - std::max(shape_.height * 0.5f, shape_.radius);
        // The feet are half the height below the centre, or one radius when the capsule is so
        // short that it is just a sphere. The contact point is tested, not the centre, because a
        // rounded bottom can rest on an edge.
        if (down.landed && down.ground.y <= feet + stepHeight) return down.centre;
    }
    // No room to rise, or nothing to land on that way: along the ground as it is.
    const Slide across = slide(start, move, Pass::Slopes, dt);
    // The capsule did not rise this time, so one stepHeight is enough to look for the floor; the
    // skin keeps the probe from being empty when stepHeight is 0.
    const Slide down = slide(across.centre, -up * std::max(stepHeight, skin), Pass::Landing, dt);
    if (down.landed) return down.centre;
    grounded_ = false; // off an edge, or onto ground too steep to stand on
    return across.centre;
}

// Frees the capsule from one overlap at a time and asks again, since one shift can cure or cause
// others. A depth of 0.05 moves it 0.06, leaving a gap of half a skin; after four rounds it goes
// on with what it has reached.
glm::vec3 ThirdPersonController::depenetrate(glm::vec3 centre) const {
    for (int i = 0; i < 4; ++i) {
        const std::vector<ShapeOverlap> overlaps =
            Physics::capsuleOverlaps(at(centre), collisionMask, &object(), false);
        if (overlaps.empty()) break;
        centre += overlaps.front().normal * (overlaps.front().depth + skin * 0.5f);
    }
    return centre;
}

void ThirdPersonController::face(glm::vec3 direction, float dt) {
    if (glm::length(direction) < 1e-3f) return;
    const float wanted = std::atan2(direction.x, direction.z);
    const glm::vec3 f = object().forward();
    const float current = std::atan2(f.x, f.z);
    // Takes the shorter way round: from 170 to -170 degrees the raw difference is -340, which
    // becomes a turn of 20.
    float turn = std::remainder(wanted - current, 2.0f * glm::pi<float>());
    const float most = glm::radians(std::max(turnSpeed, 0.0f)) * dt;
    turn = std::clamp(turn, -most, most);
    // Built from yaw alone, so any tilt the object had is dropped whenever it turns.
    object().setRotation(glm::angleAxis(current + turn, up));
}

void ThirdPersonController::onPhysicsStep() {
    const float dt = static_cast<float>(Clock::physicsStep);
    shape_ = capsule();
    // A broken transform or an empty capsule skips the whole step, before a bad position can be
    // written back.
    if (!finite(shape_.centre) || !(shape_.radius > 0)) return;
    const glm::vec3 before = shape_.centre;
    glm::vec3 centre = depenetrate(before);

    const glm::vec3 wish = wishDirection();
    const float speed = (playerSprint_ || codeSprint_) ? sprintSpeed : runSpeed;
    // Applies in the air as well as on the ground, so a jump can be steered and a knock fades at
    // the same rate.
    planar_ = moveTowards(planar_, wish * std::max(speed, 0.0f), std::max(acceleration, 0.0f) * dt);

    if (grounded_ && jumpRequested_) {
        // The launch speed whose energy carries the feet to jumpHeight: with gravity 20 and height
        // 1.2, sqrt(48) is about 6.9 m/s.
        vertical_ = std::sqrt(2.0f * std::max(gravity, 0.0f) * std::max(jumpHeight, 0.0f));
        grounded_ = false;
    }
    // Cleared even when no jump happened, so a press in mid-air does not fire on landing.
    jumpRequested_ = false;

    if (grounded_) {
        vertical_ = 0;
        centre = walk(centre, planar_ * dt, dt);
    } else {
        vertical_ -= gravity * dt;
        const float fall = vertical_ * dt;
        // Horizontal and vertical motion are cast as one line, so a fast fall past a ledge meets
        // what really lies on its path.
        const Slide flight = slide(centre, planar_ * dt + up * fall, Pass::Landing, dt);
        centre = flight.centre;
        if (flight.landed) {
            grounded_ = true;
            vertical_ = 0;
        } else if (flight.hitCeiling && vertical_ > 0) {
            // Without this the capsule would hang under the ceiling until gravity had used up the
            // upward speed.
            vertical_ = 0;
        }
    }

    // Turns toward the wanted direction, not the actual motion, so a knock does not spin it and it
    // still faces a wall that blocks it.
    face(wish, dt);
    // Measured from the real displacement, overlap correction included. Against a wall it can read
    // near 0 while planar_ keeps the full running speed.
    velocity_ = (centre - before) / dt;
    // The shift is added to the object's position because the capsule's centre usually lies away
    // from the object's origin.
    if (centre != before) object().setPosition(object().position() + (centre - before));
}

std::string ThirdPersonController::checkFields() const {
    const std::pair<const char*, float> notNegative[] = {
        {"runSpeed", runSpeed},         {"sprintSpeed", sprintSpeed},
        {"jumpHeight", jumpHeight},     {"gravity", gravity},
        {"acceleration", acceleration}, {"stepHeight", stepHeight},
        {"turnSpeed", turnSpeed},       {"height", height},
        {"pushStrength", pushStrength}};
    // Stops at the first bad field in list order; the negated test also catches NaN.
    for (const auto& [name, value] : notNegative)
        if (!(value >= 0)) return std::string(name) + ": must not be negative";
    if (!(radius > 0)) return "radius: must be above 0";
    if (!(slopeLimit >= 0 && slopeLimit < 90)) return "slopeLimit: must be from 0 to below 90 degrees";
    return {};
}

} // namespace platform
