/*
 * Drives a car as one rigid body standing on rays instead of wheel bodies. Each physics step reads
 * the input, casts a ray down at each wheel for the suspension, shifts load between the wheels of
 * an axle, and turns drive, brakes and sideways grip into tyre forces limited by that load. The
 * pushes are summed and given to the RigidBody once, at the end. The step leaves speed, steering
 * angle and wheel states behind, from which onFrame places the wheel models and sets the engine's
 * pitch. Code input and player input are added together before they are clamped.
 */
#include "platform/vehicle/VehicleController.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace platform {

DECLARE_COMPONENT(VehicleController, Component) {
    type.field("maxSpeed", &VehicleController::maxSpeed)
        .field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
        .field("engineForce", &VehicleController::engineForce)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("coastForce", &VehicleController::coastForce)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("steerAtTopSpeed", &VehicleController::steerAtTopSpeed)
        .field("frontWheelDrive", &VehicleController::frontWheelDrive)
        .field("wheelOffsets", &VehicleController::wheelOffsets)
        .field("wheels", &VehicleController::wheels)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("suspensionRestLength", &VehicleController::suspensionRestLength)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .field("suspensionDamping", &VehicleController::suspensionDamping)
        .field("tyreGrip", &VehicleController::tyreGrip)
        .field("lateralGrip", &VehicleController::lateralGrip)
        .field("rollInfluence", &VehicleController::rollInfluence)
        .field("antiRoll", &VehicleController::antiRoll)
        .field("downforce", &VehicleController::downforce)
        .field("acceptsInput", &VehicleController::acceptsInput)
        .field("steerAxis", &VehicleController::steerAxis)
        .field("throttleAxis", &VehicleController::throttleAxis)
        .field("gasButton", &VehicleController::gasButton)
        .field("brakeButton", &VehicleController::brakeButton)
        .field("engineSound", &VehicleController::engineSound)
        .field("engineClip", &VehicleController::engineClip)
        .field("idlePitch", &VehicleController::idlePitch)
        .field("topPitch", &VehicleController::topPitch)
        .property("soundOn", &VehicleController::soundOn, &VehicleController::setSoundOn)
        .readOnly("speed", &VehicleController::speed)
        .readOnly("gasHeld", &VehicleController::gasHeld)
        .readOnly("steerAngle", &VehicleController::steerAngle)
        .readOnly("groundedWheels", &VehicleController::groundedWheels)
        .op("holdGas", &VehicleController::holdGas)
        .op("releaseGas", &VehicleController::releaseGas)
        .op("setDriveInput", &VehicleController::setDriveInput)
        .op("setSoundOn", &VehicleController::setSoundOn);
}

namespace {

// Below this the car counts as standing: the brake input turns into reverse, the gas into forward drive.
constexpr float standstill = 0.5f;

// The ground under a wheel: the nearest solid that is not the car itself.
std::optional<RaycastHit> groundBelow(glm::vec3 from, glm::vec3 down, float length, const RigidBody& self) {
    // The single ray settles the usual case; the full list is fetched only when the car's own body
    // is in the way.
    auto hit = Physics::raycast(from, down, length, Physics::allLayers, false);
    if (!hit || hit->body != &self) return hit;
    for (const RaycastHit& h : Physics::raycastAll(from, down, length, Physics::allLayers, false))
        if (h.body != &self) return h;
    return std::nullopt;
}

// Full force up to 80 % of the top speed, then less and less, none at the top.
float taper(float speed, float top) {
    // Nothing to drive towards, and the division below needs a top above 0. With a maxReverseSpeed
    // of 0 the car therefore never reverses under power.
    if (top <= 0) return 0;
    // With a top of 50, a speed of 40 gives 1, 45 gives 0.5 and 50 gives 0. A car still rolling
    // the other way gets the full 1.
    return std::clamp((top - speed) / (0.2f * top), 0.0f, 1.0f);
}

float clampedInput(float v) {
    return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
}

} // namespace

// Tells only of the gas held by code or by the button; a throttle from the axis or from
// setDriveInput does not count.
bool VehicleController::gasHeld() const {
    return codeGas_ || (acceptsInput && !gasButton.empty() && Input::button(gasButton));
}

void VehicleController::holdGas() {
    codeGas_ = true;
}

void VehicleController::releaseGas() {
    codeGas_ = false;
}

void VehicleController::setDriveInput(float steer, float throttle) {
    // Each value is judged by itself: with a bad steer the throttle still applies. Both stay in
    // force until the next call.
    if (!std::isfinite(steer) || !std::isfinite(throttle))
        log::warning(object().path(), ":VehicleController: drive input (", steer, ", ", throttle,
                     ") is not a number; taken as 0");
    codeSteer_ = clampedInput(steer);
    codeThrottle_ = clampedInput(throttle);
}

void VehicleController::setSoundOn(bool on) {
    soundOn_ = on;
    // Switching on only leaves a wish for updateSound to start the clip in the next frame, while
    // switching off stops it at once.
    soundWanted_ = on;
    if (!on)
        if (AudioSource* s = engineSound.get()) s->stop();
}

// Returns the first problem, or an empty string. onPhysicsStep runs it in each step before
// driving, so the code after it may divide by maxSpeed and wheelRadius and count on at least three
// wheels.
std::string VehicleController::checkFields() const {
    // Both tests turn away NaN and infinity, which would spread through the summed forces into the
    // body.
    auto positive = [](float v) { return v > 0 && std::isfinite(v); };
    auto notNegative = [](float v) { return v >= 0 && std::isfinite(v); };
    if (!positive(maxSpeed)) return "maxSpeed: must be above 0";
    if (!notNegative(maxReverseSpeed)) return "maxReverseSpeed: must not be negative";
    if (!notNegative(engineForce)) return "engineForce: must not be negative";
    if (!notNegative(brakeForce)) return "brakeForce: must not be negative";
    if (!notNegative(coastForce)) return "coastForce: must not be negative";
    if (!(maxSteerAngle >= 0 && maxSteerAngle < 90))
        return "maxSteerAngle: must be from 0 to below 90 degrees";
    if (!(steerAtTopSpeed >= 0 && steerAtTopSpeed <= 1)) return "steerAtTopSpeed: must be from 0 to 1";
    if (wheelOffsets.size() < 3)
        return "wheelOffsets: a car stands on at least 3 wheels, got " + std::to_string(wheelOffsets.size());
    // Fewer wheel objects than offsets are allowed; the remaining wheels carry the car unseen.
    if (wheels.size() > wheelOffsets.size())
        return "wheels: " + std::to_string(wheels.size()) + " wheel objects for " +
               std::to_string(wheelOffsets.size()) + " wheelOffsets";
    if (!positive(wheelRadius)) return "wheelRadius: must be above 0";
    if (!positive(suspensionRestLength)) return "suspensionRestLength: must be above 0";
    if (!positive(suspensionStiffness)) return "suspensionStiffness: must be above 0";
    if (!notNegative(suspensionDamping)) return "suspensionDamping: must not be negative";
    if (!notNegative(tyreGrip)) return "tyreGrip: must not be negative";
    // More than 50 a second would take away more slip than there is in one physics step.
    if (!(lateralGrip >= 0 && lateralGrip <= 50)) return "lateralGrip: must be from 0 to 50";
    if (!(rollInfluence >= 0 && rollInfluence <= 1)) return "rollInfluence: must be from 0 to 1";
    if (!notNegative(antiRoll)) return "antiRoll: must not be negative";
    if (!notNegative(downforce)) return "downforce: must not be negative";
    if (!positive(idlePitch)) return "idlePitch: must be above 0";
    if (!positive(topPitch)) return "topPitch: must be above 0";
    return {};
}

float VehicleController::topSpeedShare() const {
    // A top speed set to nothing by hand counts as reached.
    if (!(maxSpeed > 0)) return 1.0f;
    // The sign is dropped, so reversing fast also narrows the steering and raises the pitch.
    return std::clamp(std::abs(speed_) / maxSpeed, 0.0f, 1.0f);
}

bool VehicleController::isDriven(std::size_t wheel) const {
    // The order of wheelOffsets carries meaning: 0 and 1 are the front axle, 2 and 3 the rear.
    // Wheels from index 4 on are never driven.
    return frontWheelDrive ? wheel < 2 : (wheel >= 2 && wheel < 4);
}

int VehicleController::drivenWheels() const {
    int n = 0;
    for (std::size_t i = 0; i < wheelOffsets.size(); ++i)
        n += isDriven(i);
    return n;
}

// On start, not creation: the scene is live by then, so the group made here gets its calls at once.
void VehicleController::onStart() {
    prepareSound();
}

void VehicleController::onEnabled() {
    // Disabling stopped the clip, so the wish is renewed here and updateSound starts it again if
    // the sound is on.
    soundWanted_ = soundOn_;
}

void VehicleController::onDisabled() {
    if (AudioSource* s = engineSound.get()) s->stop();
}

void VehicleController::prepareSound() {
    // An existing child of this name is used again, so no second group is made.
    SceneObject* group = object().findChild(audioGroupName);
    if (!group) group = &Engine::current().createObject(audioGroupName, &object());
    if (!engineSound) {
        // A source found in the group keeps its own clip; engineClip goes only to one made here.
        if (AudioSource* found = group->getComponent<AudioSource>()) {
            engineSound = found;
        } else {
            AudioSource& made = group->addComponent<AudioSource>();
            made.clip = engineClip;
            engineSound = &made;
        }
    }
    // The engine must sound on without end, whatever the source's own setting was.
    engineSound->loop = true;
}

void VehicleController::readInput(float& steer, float& throttle) const {
    steer = codeSteer_;
    throttle = codeThrottle_ + (codeGas_ ? 1.0f : 0.0f);
    // This switch shuts out the player alone; holdGas and setDriveInput keep working without it,
    // for a car driven by code.
    if (acceptsInput) {
        if (!steerAxis.empty()) steer += Input::axis(steerAxis);
        if (!throttleAxis.empty()) throttle += Input::axis(throttleAxis);
        if (!gasButton.empty() && Input::button(gasButton)) throttle += 1;
        if (!brakeButton.empty() && Input::button(brakeButton)) throttle -= 1;
    }
    // Clamped after adding, so an axis at 0.6 plus the gas button gives 1, not 1.6. Gas and brake
    // buttons held together cancel out to 0.
    steer = clampedInput(steer);
    throttle = clampedInput(throttle);
}

// The push of one tyre along its rolling direction. `share` is the car's mass this wheel carries, `downhill`
// the pull of gravity along the rolling direction (m/s²).
float VehicleController::wheelForce(float throttle, float longVelocity, float downhill, float share,
                                    bool driven) const {
    const float dt = static_cast<float>(Time::physicsStep());
    // What a brake or a coasting tyre may push at most: enough to stand still after this step, gravity
    // included, and never back the other way.
    const float holding = -(longVelocity / dt + downhill) * share;
    // With a step of 0.02 s, a share of 300 kg and level ground, rolling at 2 m/s would need 30000
    // N to stop, so a limit of 2000 N is used in full. At 0.1 m/s only 1500 N are needed, and the
    // wheel stops without being pushed backwards.
    auto resist = [&](float most) { return std::clamp(holding, -most, most); };
    const float wheelsCount = static_cast<float>(wheelOffsets.size());
    // Engine force is divided among the driven wheels only, while brake and coasting forces are
    // divided among all of them.
    const float drivenCount = static_cast<float>(std::max(1, drivenWheels()));
    const float braking = brakeForce / wheelsCount;
    if (throttle > 0) {
        // Gas while rolling backwards brakes on each wheel first; the engine takes over once the
        // car is slower than standstill.
        if (speed_ < -standstill) return resist(braking * throttle);
        return driven ? engineForce / drivenCount * throttle * taper(speed_, maxSpeed) : 0.0f;
    }
    // The mirror of the gas case: brakes while rolling forwards, then reverse drive. The throttle
    // is negative here, so the engine force points backwards without a change of sign.
    if (throttle < 0) {
        if (speed_ > standstill) return resist(braking * -throttle);
        return driven ? engineForce / drivenCount * throttle * taper(-speed_, maxReverseSpeed) : 0.0f;
    }
    // Left standing, it holds on its brakes, so it does not creep down a sloping street.
    if (std::abs(speed_) < standstill) return resist(braking);
    // Rolling freely: only the coasting drag works against the motion.
    const float coast = std::min(coastForce / wheelsCount, std::abs(longVelocity) * share / dt);
    // The drag is capped at what stops this wheel's share within one step, so it cannot turn the
    // motion round.
    return longVelocity > 0 ? -coast : coast;
}

// The order of the stages matters: the suspension finds contacts and loads, anti-roll changes the
// loads, and the tyres are then limited by them.
void VehicleController::onPhysicsStep() {
    RigidBody* body = object().getComponent<RigidBody>();
    if (!body || !body->inWorld() || body->isKinematic()) {
        if (!warnedNoBody_)
            log::warning(object().path(),
                         ":VehicleController has no moving RigidBody on its object: not driving");
        warnedNoBody_ = true;
        return;
    }
    // Cleared when a usable body is back, so losing it again warns once more.
    warnedNoBody_ = false;
    // Fields changed in play (the console, other components) are checked as content is.
    if (const std::string problem = checkFields(); !problem.empty()) {
        // The same problem comes back in each step; it is logged only when its text changes.
        if (problem != lastProblem_)
            log::warning(object().path(), ":VehicleController.", problem, ": not driving until it is mended");
        lastProblem_ = problem;
        return;
    }
    lastProblem_.clear();

    const std::size_t count = wheelOffsets.size();
    // Resizing keeps the existing entries, so the wheels go on from their last spin angle.
    state_.resize(count);
    // Signed: above 0 forwards, below 0 backwards. Sideways sliding does not count towards it.
    speed_ = glm::dot(body->velocity(), object().forward());
    grounded_ = 0;
    if (count == 0) return; // nothing to stand on: it falls like any body
    const float dt = static_cast<float>(Time::physicsStep());
    const SceneObject& car = object();
    const glm::vec3 centre = car.position();
    const glm::quat turn = car.rotation();
    const glm::vec3 up = turn * glm::vec3(0, 1, 0);
    const glm::vec3 forward = turn * glm::vec3(0, 0, 1);
    const glm::vec3 velocity = body->velocity();
    const glm::vec3 spinning = body->angularVelocity();
    // The speed of a point fixed to the car, its turning included, so a wheel on the outside of a
    // spin slips faster than the centre does.
    auto pointVelocity = [&](glm::vec3 p) { return velocity + glm::cross(spinning, p - centre); };

    float steer = 0, throttle = 0;
    readInput(steer, throttle);
    const float pace = topSpeedShare();
    // With maxSteerAngle 30 and steerAtTopSpeed 0.4, full steer gives 30 degrees at rest, 21 at
    // half speed and 12 at top speed.
    steerAngle_ = steer * maxSteerAngle * (1.0f + (steerAtTopSpeed - 1.0f) * pace);

    glm::vec3 force(0.0f), torque(0.0f);
    // Collects a push at a point as one force plus its moment about the car's position, the same
    // point that pointVelocity measures from.
    auto push = [&](glm::vec3 f, glm::vec3 at) {
        force += f;
        torque += glm::cross(at - centre, f);
    };

    // Suspension: each grounded wheel's spring and damper along the car's up.
    const float rayLength = suspensionRestLength + wheelRadius;
    for (std::size_t i = 0; i < count; ++i) {
        WheelState& wheel = state_[i];
        const glm::vec3 mount = car.transformPoint(wheelOffsets[i]);
        const auto hit = groundBelow(mount, -up, rayLength, *body);
        wheel.grounded = hit.has_value();
        // Cleared first, because a wheel in the air must not keep the load of its last contact.
        wheel.load = 0;
        if (!hit) {
            // Anti-roll compares compressions even when one wheel hangs free, so this must read as
            // fully extended.
            wheel.compression = 0;
            continue;
        }
        ++grounded_;
        wheel.point = hit->point;
        wheel.normal = hit->normal;
        // With a rest length of 0.3 and a radius of 0.35, ground at 0.55 gives a compression of
        // 0.1.
        wheel.compression = rayLength - hit->distance;
        // Above 0 when the car rises from the ground here, below 0 when it sinks, so the damper
        // takes from the spring on the way up and adds to it on the way down.
        const float closing = glm::dot(pointVelocity(hit->point), up);
        // A stiffness of 35000 at 0.1 gives 3500; rising at 0.2 with a damping of 4000 takes off
        // 800 and leaves 2700. The floor of 0 keeps a quickly extending spring from pulling the
        // car down.
        wheel.load = std::max(0.0f, suspensionStiffness * wheel.compression - suspensionDamping * closing);
        push(up * wheel.load, hit->point);
    }

    // Anti-roll: the more compressed wheel of an axle is pushed up, the other pulled down.
    for (std::size_t a = 0; a + 1 < count && a < 4; a += 2) {
        // Axles are the pairs 0-1 and 2-3. With three wheels the last has no partner and gets no
        // anti-roll.
        const std::size_t b = a + 1;
        WheelState& left = state_[a];
        WheelState& right = state_[b];
        // At an antiRoll of 5000, compressions of 0.12 and 0.08 give 200, up on the left and down
        // on the right; the sign turns round when the right wheel is lower in its travel.
        const float f = antiRoll * (left.compression - right.compression);
        if (left.grounded) {
            push(up * f, left.point);
            // The load follows the push, because it sets the limit of this tyre's grip below.
            left.load = std::max(0.0f, left.load + f);
        }
        if (right.grounded) {
            push(-up * f, right.point);
            right.load = std::max(0.0f, right.load - f);
        }
    }

    // Tyres: drive, brake and sideways grip, capped by the load on each.
    const float share = body->mass() / static_cast<float>(count);
    // Turned about the car's own up axis, so steering stays right on slopes and banked roads.
    const glm::quat steered = glm::angleAxis(glm::radians(steerAngle_), up);
    const glm::vec3 gravity = Physics::gravity();
    for (std::size_t i = 0; i < count; ++i) {
        const WheelState& contact = state_[i];
        if (!contact.grounded) continue;
        const glm::vec3 normal = contact.normal;
        const glm::vec3 heading = i < 2 ? steered * forward : forward;
        // Takes out the part that points into the ground, so that the tyre pushes along the
        // surface.
        glm::vec3 rolling = heading - normal * glm::dot(heading, normal);
        if (glm::dot(rolling, rolling) < 1e-6f) continue; // the wheel stands on a wall
        rolling = glm::normalize(rolling);
        const glm::vec3 side = glm::cross(normal, rolling);
        const glm::vec3 v = pointVelocity(contact.point);
        const bool driven = isDriven(i);
        float along = wheelForce(throttle, glm::dot(v, rolling), glm::dot(gravity, rolling), share, driven);
        // lateralGrip is the share of sideways slip taken away per second. At 10 and a step of
        // 0.02 s, one step removes a fifth of it, as far as the load allows.
        float across = -glm::dot(v, side) * share * lateralGrip;
        const float limit = tyreGrip * contact.load;
        // Drive and sideways grip draw on the same limit, so a tyre that brakes hard has less left
        // for cornering.
        const float total = std::hypot(along, across);
        if (total > limit) {
            // With 3000 along, 4000 across and a limit of 2500, the total of 5000 is halved to
            // 1500 and 2000; the direction stays the same. The total is above 0 here, since the
            // limit is never negative.
            const float scale = limit / total;
            along *= scale;
            across *= scale;
        }
        // Raised towards the centre's height, so cornering and braking lean the body only a little.
        const glm::vec3 at =
            contact.point + up * glm::dot(centre - contact.point, up) * (1.0f - rollInfluence);
        // With the centre 0.5 above the contact and a rollInfluence of 0.2, the push is raised by
        // 0.4 and tips the body with an arm of only 0.1.
        push(rolling * along + side * across, at);
    }

    // Grows with the square of the speed and acts at the centre, so it adds no turning. In the air
    // it is left out, so a jump is not cut short.
    if (grounded_ > 0) push(-up * (downforce * speed_ * speed_), centre);
    body->addForce(force);
    body->addTorque(torque);

    // The angle in radians that a wheel rolls in one step: at 14 m/s, a radius of 0.35 and 0.02 s
    // it is 0.8. Wheels in the air turn at the same rate.
    const float turnPerStep = speed_ / wheelRadius * dt;
    for (WheelState& wheel : state_)
        wheel.spin = std::fmod(wheel.spin + turnPerStep, 2.0f * std::numbers::pi_v<float>);
}

void VehicleController::onFrame() {
    placeWheels();
    updateSound();
}

// Runs per frame from the states of the last physics step and moves only the models; the forces do
// not depend on them.
void VehicleController::placeWheels() {
    const SceneObject& car = object();
    const glm::quat turn = car.rotation();
    const glm::vec3 up = turn * glm::vec3(0, 1, 0);
    // The list can change in play; a new size drops the remembered rotations, which are then taken
    // again from the models.
    if (wheelRest_.size() != wheels.size()) wheelRest_.assign(wheels.size(), std::nullopt);
    for (std::size_t i = 0; i < wheels.size() && i < wheelOffsets.size(); ++i) {
        SceneObject* wheel = wheels[i].get();
        if (!wheel) continue;
        // The model's own turn of the wheel (a cylinder laid on its side) is kept under the spin and steer.
        if (!wheelRest_[i]) wheelRest_[i] = glm::inverse(turn) * wheel->rotation();
        // Before the first physics step there is no state, and the default one stands in for it.
        const WheelState state = i < state_.size() ? state_[i] : WheelState{};
        // How far the wheel's centre hangs below its mount: a rest length of 0.3 and a compression
        // of 0.1 give 0.2. A compression beyond the rest length lifts it above the mount.
        const float drop = suspensionRestLength - state.compression;
        wheel->setPosition(car.transformPoint(wheelOffsets[i]) - up * drop);
        const glm::quat steer = glm::angleAxis(glm::radians(i < 2 ? steerAngle_ : 0.0f), glm::vec3(0, 1, 0));
        const glm::quat spin = glm::angleAxis(state.spin, glm::vec3(1, 0, 0));
        // Applied from right to left: the model's own turn, the spin about the axle, the steering,
        // then the car's rotation. Steering before the spin would make a turned front wheel wobble
        // about the wrong axle.
        wheel->setRotation(turn * steer * spin * *wheelRest_[i]);
    }
}

void VehicleController::updateSound() {
    AudioSource* sound = engineSound.get();
    if (!sound) return;
    const float pace = topSpeedShare();
    // With an idlePitch of 0.8 and a topPitch of 2, half the top speed gives 1.4. It is set before
    // any start, so the clip begins at the right pitch.
    sound->pitch = idlePitch + (topPitch - idlePitch) * pace;
    if (!soundWanted_) return;
    // The wish is used up at once, so a source stopped elsewhere is not started again in the next
    // frame.
    soundWanted_ = false;
    if (soundOn_ && !sound->playing()) sound->play();
}

} // namespace platform
