/*
 * Keeps a pool of moving particles for one object and steps it once a frame. onFrame() drives
 * simulate(), which ages and moves the live particles first and only then spawns what has fallen
 * due. Enabling adds the component to the render world's list, through which particles() is read
 * when a frame is collected. The starting burst, direct calls and timed emission all go through
 * emit(), the one place that applies maxParticles.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderWorld.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

DECLARE_COMPONENT(ParticleSystem, Component) {
    type.field("emission", &ParticleSystem::emission)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("spread", &ParticleSystem::spread)
        .field("radius", &ParticleSystem::radius)
        .field("gravity", &ParticleSystem::gravity)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("burst", &ParticleSystem::burst)
        .field("playOnStart", &ParticleSystem::playOnStart)
        .field("additive", &ParticleSystem::additive)
        .readOnly("playing", &ParticleSystem::playing)
        .readOnly("particleCount", &ParticleSystem::particleCount)
        .op("play", &ParticleSystem::play)
        .op("stop", &ParticleSystem::stop)
        .op("clear", &ParticleSystem::clear)
        .op("emit", &ParticleSystem::emit);
}

void ParticleSystem::onCreate() {
    // Its own generator, so effects never shift the draws the game rules make from the shared one; seeded
    // from the run's seed and the object's place, so a replay shows the same particles.
    random_.reseed(Engine::current().options().seed ^ std::hash<std::string>{}(object().path()));
}

// Restarts the clock and drops any owed fraction, but live particles stay and still count towards
// maxParticles, so they can crowd out part of the burst.
void ParticleSystem::play() {
    playing_ = true;
    elapsed_ = 0;
    owed_ = 0;
    emit(burst);
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    particles_.clear();
}

// Particles beyond maxParticles are dropped, not queued: with 495 alive and a cap of 500, emit(20)
// adds 5.
void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i)
        spawn();
}

void ParticleSystem::spawn() {
    const SceneObject& o = object();
    // A direction within the cone about +Y, evenly over the cap of the unit sphere.
    const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // Drawing the cosine evenly, not the angle, is what spreads directions evenly over the cap.
    // With spread 60, cosMax is 0.5 and a draw of 0.5 gives cosTheta 0.75, about 41 degrees from
    // the axis.
    const float cosTheta = 1.0f - random_.value() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.value() * glm::two_pi<float>();
    const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    const glm::vec3 direction = o.rotation() * local;
    glm::vec3 offset(0.0f);
    if (radius > 0) {
        const glm::vec3 d(random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f));
        offset = (glm::length(d) > 1e-4f ? glm::normalize(d) : glm::vec3(0, 1, 0)) * radius * random_.value();
    }
    particles_.push_back({o.position() + offset, direction * startSpeed, 0.0f, std::max(lifetime, 0.0f),
                          startSize, startColor});
}

void ParticleSystem::simulate(float seconds) {
    if (seconds <= 0) return;
    const glm::vec3 fall(0.0f, -9.81f * gravity * seconds, 0.0f);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // Fills the hole with the last particle, so removal is cheap but order is not kept. i
            // stays put because the particle moved in has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * seconds;
        ++i;
    }
    if (!playing_) return;
    float emitting = seconds;
    if (!looping) {
        // Only the part of the step inside duration emits: at 4.9 of 5 seconds, a step of 0.25
        // emits for 0.1. playing_ then goes false, yet the last due particles still come out, as
        // emit() does not look at it.
        emitting = std::min(seconds, std::max(0.0f, duration - elapsed_));
        if (elapsed_ + seconds >= duration) playing_ = false;
    }
    elapsed_ += seconds;
    // Whole particles leave now and the fraction waits: emission 10 over 0.25 s owes 2.5, so 2 are
    // emitted and 0.5 carries over.
    owed_ += std::max(emission, 0.0f) * emitting;
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    emit(due);
}

void ParticleSystem::onFrame() {
    simulate(static_cast<float>(Time::delta()));
}

void ParticleSystem::onEnabled() {
    RenderWorld::current().particleSystems().add(*this);
    if (playOnStart) play();
}

void ParticleSystem::onDisabled() {
    RenderWorld::current().particleSystems().remove(*this);
    playing_ = false;
    clear();
}

std::string ParticleSystem::checkFields() const {
    if (emission < 0) return "emission: cannot be negative";
    if (lifetime < 0) return "lifetime: cannot be negative";
    if (maxParticles < 0) return "maxParticles: cannot be negative";
    if (burst < 0) return "burst: cannot be negative";
    return {};
}

} // namespace platform
