/*
 * Keeps a steady number of cars around the avatar by checking the population once a frame. onFrame
 * first drops the cars that are gone from `live_`, then retires those too far off or wrecked for
 * long enough, and fills the freed places with new ones. A new car's place comes from random tries
 * on the network's lanes, and its template from a rotation that favours cars waiting in the pool.
 * `live_` ties the steps together: its size decides how many cars are still wanted, and its cars'
 * positions keep new ones apart.
 */
#include "platform/traffic/TrafficManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficNetwork.h"
#include "platform/weapons/ObjectPool.h"
#include "platform/weapons/PooledObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(TrafficManager, Component) {
    type.field("cars", &TrafficManager::cars)
        .field("carCount", &TrafficManager::carCount)
        .field("network", &TrafficManager::network)
        .field("despawnRadius", &TrafficManager::despawnRadius)
        .field("spawnMinDistance", &TrafficManager::spawnMinDistance)
        .field("spawnMaxDistance", &TrafficManager::spawnMaxDistance)
        .field("minSpacing", &TrafficManager::minSpacing)
        .field("wreckTime", &TrafficManager::wreckTime)
        .field("spawnsPerFrame", &TrafficManager::spawnsPerFrame)
        .readOnly("liveCount", &TrafficManager::liveCount)
        .readOnly("spawned", &TrafficManager::spawned)
        .readOnly("recycled", &TrafficManager::recycled);
}

namespace traffic_manager {

// Bounds the work of one findSpot call; when all the tries fail, onFrame gives up until the next
// frame.
constexpr int spotTries = 16;
constexpr float laneEndClearance = 6.0f; // cars are not put out right at a lane's ends
constexpr float eyeHeight = 1.6f;

// A car counts as gone when its reference is empty, its object is destroyed or switched off, or it
// lies in the pool. The null check comes first because the others use the car.
bool gone(const Ref<TrafficCar>& ref) {
    const TrafficCar* car = ref.get();
    if (!car || car->object().isDestroyed() || !car->object().activeSelf()) return true;
    const PooledObject* pooled = car->object().getComponent<PooledObject>();
    return pooled && pooled->inPool();
}

} // namespace traffic_manager

using namespace traffic_manager;

std::string TrafficManager::checkFields() const {
    // The float checks are written as !(x >= 0) rather than x < 0 so that a NaN, which fails every
    // ordered comparison, is refused too.
    if (carCount < 0) return "carCount: must not be negative";
    if (!(spawnMinDistance >= 0)) return "spawnMinDistance: must not be negative";
    if (!(spawnMaxDistance >= spawnMinDistance))
        return "spawnMaxDistance: must not be less than spawnMinDistance";
    // Strictly above, or a car put out at the far edge of the ring could be retired as soon as it
    // drove a little outward.
    if (!(despawnRadius > spawnMaxDistance)) return "despawnRadius: must be above spawnMaxDistance";
    if (!(minSpacing >= 0)) return "minSpacing: must not be negative";
    if (!(wreckTime >= 0)) return "wreckTime: must not be negative";
    if (spawnsPerFrame < 1) return "spawnsPerFrame: must be at least 1";
    return {};
}

TrafficNetwork* TrafficManager::net() {
    if (TrafficNetwork* n = network.get()) return n;
    if (TrafficNetwork* n = object().getComponent<TrafficNetwork>()) return n;
    return TrafficNetwork::any();
}

// Leaves `live_` alone: the second sweep in onFrame takes the car out once gone() recognises it.
void TrafficManager::retire(TrafficCar& car) {
    ++recycled_;
    if (ObjectPool* pool = ObjectPool::current())
        pool->giveBack(car.object());
    else
        Engine::current().destroy(car.object());
}

bool TrafficManager::spaced(glm::vec3 p) const {
    for (const Ref<TrafficCar>& ref : live_)
        if (const TrafficCar* car = ref.get(); car && glm::distance(car->object().position(), p) < minSpacing)
            return false;
    return true;
}

// Aims at a point one metre above the place, from eye height. The forward direction is levelled,
// so looking up or down does not change what counts as behind; a place exactly to the side still
// needs the ray test.
bool TrafficManager::outOfSight(const SceneObject& avatar, glm::vec3 p) {
    const glm::vec3 eye = avatar.position() + glm::vec3(0, eyeHeight, 0);
    glm::vec3 to = p + glm::vec3(0, 1, 0) - eye;
    const float distance = glm::length(to);
    glm::vec3 forward = avatar.forward();
    forward.y = 0;
    if (glm::dot(forward, to) < 0) return true; // behind it
    // Hidden when something that does not move (a building) stands between.
    for (const RaycastHit& hit : Physics::raycastAll(eye, to / distance, distance, Physics::allLayers, false))
        if (!hit.body) return true;
    return false;
}

// Picks a random lane and a random distance from the avatar, then solves for the point on the lane
// that lies that far away. With the lane passing 30 m to the side and a reach of 50 m, `along` is
// sqrt(2500 - 900) = 40, so the place is 40 m before or after the lane's nearest point. The lane
// list must not be empty.
std::optional<TrafficManager::Spot> TrafficManager::findSpot(TrafficNetwork& n, const SceneObject& avatar) {
    const auto& lanes = n.laneList();
    const glm::vec3 centre = avatar.position();
    std::optional<Spot> seen;
    for (int attempt = 0; attempt < spotTries; ++attempt) {
        const int index = Random::range(0, static_cast<int>(lanes.size()));
        const auto& l = lanes[static_cast<std::size_t>(index)];
        // Not clamped to the lane: it can be negative or beyond the length when the avatar is past
        // an end, and the check on `distance` sorts out what falls off the lane.
        const float nearestAlong = glm::dot(centre - l.start, l.direction);
        glm::vec3 side = l.at(nearestAlong) - centre;
        side.y = 0;
        const float across = glm::length(side);
        if (across > spawnMaxDistance) continue;
        // No point of the lane is nearer than `across`, so the lower bound is raised to it; the
        // max with 0 below absorbs rounding before the square root.
        const float reach = Random::range(std::max(spawnMinDistance, across), spawnMaxDistance);
        const float along = std::sqrt(std::max(0.0f, reach * reach - across * across));
        const float distance = nearestAlong + (Random::range(0, 2) == 0 ? -along : along);
        // A lane shorter than twice the clearance, 12 m, therefore gets no cars.
        if (distance < laneEndClearance || distance > l.length - laneEndClearance) continue;
        Spot spot{index, distance, l.at(distance)};
        if (!spaced(spot.position)) continue;
        if (outOfSight(avatar, spot.position)) return spot;
        // The first place in view is kept as a fallback, used only if none of the tries finds a
        // hidden one.
        if (!seen) seen = spot;
    }
    return seen;
}

// `cars` must not be empty, since its size is the divisor. With three templates and a counter of
// 4, `first` is 1 and the pool is asked in the order 1, 2, 0. The result refers into `cars`, so it
// holds only while that list is unchanged.
const TemplateRef& TrafficManager::nextTemplate() {
    // The types take turns, but one with a car waiting in the pool goes first: a car comes back rather
    // than a new one being made while others wait.
    const std::size_t first = static_cast<std::size_t>(nextTemplate_++) % cars.size();
    if (const ObjectPool* pool = ObjectPool::current())
        for (std::size_t k = 0; k < cars.size(); ++k) {
            const TemplateRef& t = cars[(first + k) % cars.size()];
            if (pool->availableFor(t) > 0) return t;
        }
    return cars[first];
}

void TrafficManager::onFrame() {
    // Must precede the loop below, which uses each car without a null check.
    std::erase_if(live_, gone);
    SceneObject* avatar = Engine::current().findWithTag("Player");
    for (const Ref<TrafficCar>& ref : std::vector<Ref<TrafficCar>>(live_)) {
        TrafficCar* car = ref.get();
        // Without an avatar no car is far, so only old wrecks are retired.
        const bool far =
            avatar && glm::distance(car->object().position(), avatar->position()) > despawnRadius;
        if (far || (car->wrecked() && car->wreckedFor() >= wreckTime)) retire(*car);
    }
    // Sweeping again frees the places of the cars just retired, so they can be refilled in this
    // same frame.
    std::erase_if(live_, gone);
    TrafficNetwork* n = net();
    // Past this point findSpot can rely on having a lane to draw and nextTemplate on having a
    // template.
    if (!avatar || !n || n->laneCount() == 0 || cars.empty()) return;
    // A failed spawn also uses up one of the frame's tries, so the loop ends even if no car can be
    // made. With 38 live cars of 40 it stops after two successes.
    for (int made = 0; made < spawnsPerFrame && liveCount() < carCount; ++made) {
        const std::optional<Spot> spot = findSpot(*n, *avatar);
        if (!spot) return; // no room this frame: try again on the next
        const TemplateRef& source = nextTemplate();
        const glm::vec3 facing = n->laneList()[static_cast<std::size_t>(spot->lane)].direction;
        SceneObject* o =
            ObjectPool::spawnAnywhere(source, spot->position, glm::quatLookAtLH(facing, glm::vec3(0, 1, 0)));
        if (!o) continue;
        TrafficCar* car = o->getComponent<TrafficCar>();
        if (!car) {
            log::warning(object().path(), ": TrafficManager car template \"", source.name,
                         "\" has no TrafficCar; left out");
            Engine::current().destroy(*o);
            cars.erase(std::remove(cars.begin(), cars.end(), source), cars.end());
            return;
        }
        // A reused car comes back whole: what its death hid is shown again.
        for (std::size_t i = 0; i < o->childCount(); ++i)
            o->child(i)->setActive(true);
        car->placeOnLane(spot->lane, spot->distance);
        // Listed at once, so the next findSpot in this loop already keeps its distance from this
        // car.
        live_.push_back(car);
        ++spawned_;
    }
}

} // namespace platform
