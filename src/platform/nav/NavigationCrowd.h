#pragma once
// The agents walking on the current navigation mesh (internal to platform/nav). Each member is an enabled
// agent on a shown object; those the mesh does not reach are members outside the crowd, and join it when
// they are moved within reach or a new mesh is built.
#include "platform/core/Handles.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <vector>

namespace platform {

class NavigationAgent;
class NavigationWorld;

class NavigationCrowd {
  public:
    NavigationCrowd() = default;
    NavigationCrowd(const NavigationCrowd&) = delete;
    NavigationCrowd& operator=(const NavigationCrowd&) = delete;

    // A new mesh, or none: every member rejoins where its object stands. The world must outlive its use.
    void attach(NavigationWorld* world);

    void join(NavigationAgent& agent);
    void leave(NavigationAgent& agent);
    // Plans a path to the agent's destination.
    bool plan(NavigationAgent& agent);
    void stopFollowing(NavigationAgent& agent);
    bool warp(NavigationAgent& agent, glm::vec3 position);

    // One step of game time: follows objects moved by others, steers, moves and turns the objects.
    void update(float dt);

    float remainingDistance(const NavigationAgent& agent) const;
    bool inCrowd(const NavigationAgent& agent) const;
    bool hasPath(const NavigationAgent& agent) const;
    glm::vec3 velocity(const NavigationAgent& agent) const;
    std::size_t memberCount() const { return members_.size(); }

  private:
    struct FreeCrowd {
        void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
    };
    static constexpr int maxCorners = 256;

    bool place(NavigationAgent& agent, glm::vec3 position);
    void remove(NavigationAgent& agent);
    dtCrowdAgentParams parameters(const NavigationAgent& agent, bool moving) const;
    const dtCrowdAgent* crowdAgent(const NavigationAgent& agent) const;
    // Along the corridor, through at most `corners` corners; `exact` false when it had to cut the rest short
    // with a straight line (and so is a lower bound).
    float corridorLength(const dtCrowdAgent& agent, int corners, bool& exact) const;
    // At its stopping distance, or near enough to it to brake to a stop there.
    bool arrived(const NavigationAgent& agent, const dtCrowdAgent& crowdAgent) const;
    void turn(NavigationAgent& agent, const dtCrowdAgent& crowdAgent, float dt) const;

    NavigationWorld* world_ = nullptr;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    int capacity_ = 64;
    std::vector<Ref<NavigationAgent>> members_;
    mutable std::array<float, maxCorners * 3> cornerBuffer_{};
    mutable std::array<unsigned char, maxCorners> cornerFlags_{};
    std::array<dtPolyRef, maxCorners> pathBuffer_{};
};

} // namespace platform
