#pragma once
// Keeps `carCount` traffic cars driving around the avatar (the active object tagged "Player"). Cars come
// from the scene's object pool: a car farther than `despawnRadius` from the avatar, or a wreck for
// `wreckTime` seconds, goes back to it, and a car from the pool is put on a lane between `spawnMinDistance`
// and `spawnMaxDistance` from the avatar, out of its sight when such a place is found (behind it or hidden
// by a building), and never closer than `minSpacing` to another car. A reused car comes back whole: every
// child of it that was hidden is shown again.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {

class TrafficCar;
class TrafficNetwork;

class TrafficManager : public Component {
  public:
    std::vector<TemplateRef> cars; // car templates, taken in turn
    int carCount = 40;
    Ref<TrafficNetwork> network; // empty: on its own object, else the scene's first
    float despawnRadius = 160.0f;
    float spawnMinDistance = 45.0f;
    float spawnMaxDistance = 130.0f;
    float minSpacing = 14.0f;
    float wreckTime = 4.0f;
    int spawnsPerFrame = 4; // new cars put out in one frame at most, so a full street fills over a few frames

    int liveCount() const { return static_cast<int>(live_.size()); }
    int spawned() const { return spawned_; }   // cars put on the streets so far
    int recycled() const { return recycled_; } // cars handed back to the pool so far
    const std::vector<Ref<TrafficCar>>& liveCars() const { return live_; }

    void onFrame() override;
    std::string checkFields() const override;

  private:
    struct Spot {
        int lane;
        float distance;
        glm::vec3 position;
    };
    TrafficNetwork* net();
    const TemplateRef& nextTemplate();
    void retire(TrafficCar& car);
    std::optional<Spot> findSpot(TrafficNetwork& n, const SceneObject& avatar);
    bool spaced(glm::vec3 p) const;
    static bool outOfSight(const SceneObject& avatar, glm::vec3 p);

    std::vector<Ref<TrafficCar>> live_;
    int spawned_ = 0;
    int recycled_ = 0;
    int nextTemplate_ = 0;
};

} // namespace platform
