#pragma once
// Sparks, smoke, coin glitter: small camera-facing discs that leave the object, fly for their lifetime and
// fade out. They move in game time in every kind of run (so a paused game freezes them and a headless run
// has the same particles as a windowed one); only drawing them needs a window. Particles leave along the
// object's up (+Y) within `spread` degrees, from within `radius` of it, and stay in the world where they
// were emitted when the object moves on. Showing the object starts it when `playOnStart`; hiding it stops
// it and clears its particles.
#include "platform/core/Component.h"
#include "platform/core/Random.h"

#include <glm/vec3.hpp>

#include <vector>

namespace platform {

class ParticleSystem : public Component {
  public:
    float emission = 10.0f; // particles a second while playing
    float startSize = 0.5f; // across, in metres
    Color startColor{1, 1, 1, 1};
    float lifetime = 1.0f;   // seconds each particle lives
    float startSpeed = 2.0f; // metres a second
    float spread = 25.0f;    // degrees away from straight up; 180 sends them every way
    float radius = 0.0f;
    float gravity = 0.0f; // 1 falls as a dropped stone would
    int maxParticles = 500;
    bool looping = true;
    float duration = 5.0f; // seconds of emission when not looping
    int burst = 0;         // particles emitted at once when it starts playing
    bool playOnStart = true;
    bool additive = false; // glowing: colours add up instead of covering

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    // Emitting: from play() until stop(), or until `duration` has passed when not looping. Particles
    // already out live on after it stops.
    bool playing() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void play();
    void stop();
    void clear();
    void emit(int count);

    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    std::string checkFields() const override;

    // Advances every particle by `seconds` of game time and emits what is due.
    void simulate(float seconds);

  private:
    void spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0;
    float owed_ = 0; // fractional particles carried to the next frame
    RandomGenerator random_;
};

} // namespace platform
