/*
 * Turns the scene's lane and crossing objects into a graph that cars can drive: level, straight
 * lanes joined by exits, plus the zebras that lie across them. The graph is built on the first
 * query and kept until rebuild is called. Building reads all lanes first, then links each to the
 * others by index, both at its end and where streets cross part way along. Zebras are filed in a
 * grid of cells, so a look ahead tests just those near the ray, and each remembers for the current
 * frame whether someone is on it.
 */
#include "platform/traffic/TrafficNetwork.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficGeometry.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

DECLARE_COMPONENT(TrafficNetwork, Component) {
    type.field("lanes", &TrafficNetwork::lanes)
        .field("crossings", &TrafficNetwork::crossings)
        .field("junctionRadius", &TrafficNetwork::junctionRadius)
        .field("zebraMargin", &TrafficNetwork::zebraMargin)
        .readOnly("laneCount", &TrafficNetwork::laneCount)
        .readOnly("zebraCount", &TrafficNetwork::zebraCount)
        .op("rebuild", &TrafficNetwork::rebuild);
}

namespace traffic_network {

constexpr float cellSize = 27.0f;
constexpr float minimumRoadLeft = 8.0f; // an exit needs this much lane after its entry
// A turn part way along a lane leaves it this far before the crossing lane's centre line and joins that
// lane this far past the turning lane's line.
constexpr float crossingTurnIn = 4.0f;

// In creation order, so any() returns the earliest network still alive. Being a local static, the
// list exists by the time the first onCreate needs it.
std::vector<TrafficNetwork*>& networks() {
    static std::vector<TrafficNetwork*> all;
    return all;
}

// Climbs through the parents because a car's collider may sit on a child of the object that holds
// the component.
bool isTrafficCar(const SceneObject* o) {
    for (; o; o = o->parent())
        if (o->getComponent<TrafficCar>()) return true;
    return false;
}

} // namespace traffic_network

using namespace traffic_network;
using traffic::isUnder;
using traffic::level;

TrafficNetwork* TrafficNetwork::any() {
    for (TrafficNetwork* n : networks())
        if (!n->object().isDestroyed()) return n;
    return nullptr;
}

void TrafficNetwork::onCreate() {
    networks().push_back(this);
}

void TrafficNetwork::onDestroy() {
    std::erase(networks(), this);
}

std::string TrafficNetwork::checkFields() const {
    if (!(junctionRadius > 0)) return "junctionRadius: must be above 0";
    if (!(zebraMargin >= 0)) return "zebraMargin: must not be negative";
    return {};
}

// Needed after lanes or zebras change in the scene, as nothing here notices that by itself. Lane
// indices handed out earlier may then name other lanes.
void TrafficNetwork::rebuild() {
    built_ = false;
    build();
}

const std::vector<TrafficNetwork::Lane>& TrafficNetwork::laneList() {
    if (!built_) build();
    return lanes_;
}

// The laneList call is made only to have the names filled in. Gives -1 for an unknown name.
int TrafficNetwork::laneIndex(const std::string& name) {
    laneList();
    const auto at = byName_.find(name);
    return at == byName_.end() ? -1 : at->second;
}

void TrafficNetwork::build() {
    // Set before the work, so a scene without lanes is searched and warned about once rather than
    // on each query.
    built_ = true;
    lanes_.clear();
    byName_.clear();
    zebras_.clear();
    zebraCells_.clear();
    SceneObject* laneHolder = lanes.get() ? lanes.get() : Engine::current().find("Lanes");
    SceneObject* crossingHolder = crossings.get() ? crossings.get() : Engine::current().find("Crossings");
    if (!laneHolder) {
        log::warning(object().path(), ": TrafficNetwork finds no lanes: cars have nowhere to drive");
        return;
    }
    // The topmost parent of the lanes stands for the whole street scenery; isOccupied ignores
    // colliders below it.
    SceneObject* root = laneHolder;
    while (root->parent())
        root = root->parent();
    cityRoot_ = root;
    for (std::size_t i = 0; i < laneHolder->childCount(); ++i) {
        const SceneObject* l = laneHolder->child(i);
        const SceneObject* end = l->findChild("End");
        if (!end) {
            log::warning(l->path(), ": lane without an \"End\" child, left out of the traffic");
            continue;
        }
        Lane lane;
        lane.name = l->name();
        lane.start = l->position();
        glm::vec3 to = end->position() - lane.start;
        // Length and direction are measured on the level, so a height difference between the two
        // ends does not count.
        to.y = 0;
        lane.length = glm::length(to);
        // Also keeps the division below away from zero.
        if (lane.length < 1.0f) {
            log::warning(l->path(), ": lane shorter than a metre, left out of the traffic");
            continue;
        }
        lane.direction = to / lane.length;
        // On a duplicate name emplace keeps the first lane; the later one still joins the list and
        // can be reached by index.
        byName_.emplace(lane.name, static_cast<int>(lanes_.size()));
        lanes_.push_back(std::move(lane));
    }
    // Waits until the list is complete, because exits store indices into it and linking holds
    // references to its elements.
    link();
    if (!crossingHolder) return;
    for (std::size_t j = 0; j < crossingHolder->childCount(); ++j) {
        const SceneObject* junction = crossingHolder->child(j);
        for (std::size_t k = 0; k < junction->childCount(); ++k) {
            const SceneObject* z = junction->child(k);
            Zebra zebra;
            zebra.centre = z->position();
            zebra.across = level(z->right());
            zebra.along = level(z->forward());
            // Combines the scales of the zebra and its junction: 4 under 2 gives a width of 8 and
            // a `halfAcross` of 4. The abs below keeps the halves positive for mirrored objects.
            const glm::vec3 s = z->localScale() * (junction->localScale());
            zebra.halfAcross = std::abs(s.x) / 2;
            zebra.halfAlong = std::abs(s.z) / 2;
            // level() gives length 1 or 0, so this drops a zebra tipped so far that one of its
            // axes points straight up or down.
            if (glm::length(zebra.across) < 0.5f || glm::length(zebra.along) < 0.5f) continue;
            zebraCells_[cellOf(zebra.centre)].push_back(static_cast<int>(zebras_.size()));
            zebras_.push_back(zebra);
        }
    }
}

// Joins each lane to those passing within `junctionRadius` of its end, entering at their nearest
// point.
void TrafficNetwork::link() {
    for (Lane& a : lanes_) {
        const glm::vec3 end = a.at(a.length);
        // Lanes leading back the way the car came, held apart as a last resort.
        std::vector<Exit> back;
        for (int b = 0; b < static_cast<int>(lanes_.size()); ++b) {
            const Lane& other = lanes_[static_cast<std::size_t>(b)];
            if (&other == &a) continue;
            const float t = std::clamp(glm::dot(end - other.start, other.direction), 0.0f, other.length);
            glm::vec3 gap = other.at(t) - end;
            gap.y = 0;
            // The second test drops lanes that finish at this junction: their nearest point is
            // their own end, which leaves no road to drive.
            if (glm::length(gap) > junctionRadius || other.length - t < minimumRoadLeft) continue;
            // The cosine of the angle between the lanes: above 0.7 (within about 45 degrees) is
            // straight on, below -0.7 is turning back, anything between is a side turn.
            const float straightness = glm::dot(a.direction, other.direction);
            Exit exit{b, t, 0};
            if (straightness < -0.7f) {
                exit.turn = 2;
                back.push_back(exit);
                continue;
            }
            if (straightness < 0.7f) {
                // Heading +z, +x lies to the right: a level cross product tells which way it bends.
                const float side = a.direction.z * other.direction.x - a.direction.x * other.direction.z;
                // Heading (0,0,1) into a lane along (1,0,0) gives side = 1 * 1 - 0 * 0 = 1, a
                // right turn, stored as 1; left is -1.
                exit.turn = side > 0 ? 1 : -1;
            }
            a.exits.push_back(exit);
        }
        // A dead end is left by turning round. This is settled before linkCrossings adds its
        // exits, so a lane with turnings only part way along still has a way on at its end.
        if (a.exits.empty()) a.exits = std::move(back);
        linkCrossings(a);
    }
}

void TrafficNetwork::linkCrossings(Lane& a) {
    // Part way along, every lane of a crossing street that leaves the junction is a way to turn off.
    for (int b = 0; b < static_cast<int>(lanes_.size()); ++b) {
        const Lane& other = lanes_[static_cast<std::size_t>(b)];
        if (&other == &a) continue;
        const float cross = a.direction.z * other.direction.x - a.direction.x * other.direction.z;
        // For level unit directions this is the sine of the angle, so streets must meet within
        // about 18 degrees of square; it also keeps the division by `cross` sound.
        if (std::abs(cross) < 0.95f) continue; // not a crossing street
        // Where the two centre lines meet, along each of them.
        const glm::vec3 d = other.start - a.start;
        // Take a lane from (0,0,0) along +z and another from (-20,0,50) along +x: cross is 1, d is
        // (-20,0,50), so s = 50 and t = 20. The car leaves at 46 and joins the other lane at 24.
        const float s = (d.z * other.direction.x - d.x * other.direction.z) / cross;
        const float t = glm::dot(a.at(s) - other.start, other.direction);
        if (s < junctionRadius || s > a.length - junctionRadius) continue; // the lane's ends link above
        // A crossing lane may begin in the junction itself (a street at the edge of the map).
        if (t < -junctionRadius || other.length - t < minimumRoadLeft + crossingTurnIn) continue;
        const int turn = cross > 0 ? 1 : -1;
        // The max covers a crossing lane that starts beyond this lane's line: t = -6 would give
        // -2, so the car joins at its start, 0.
        a.exits.push_back(Exit{b, std::max(0.0f, t + crossingTurnIn), turn, s - crossingTurnIn});
    }
}

// Searches for two winners at once: the nearest lane of all, and the nearest within 60 degrees of
// the heading, which is preferred even when farther away. A heading without a level part matches
// no lane and falls back to the plain nearest; -1 means there are no lanes.
int TrafficNetwork::nearestLane(glm::vec3 position, glm::vec3 heading) {
    laneList();
    heading = level(heading);
    int best = -1, bestAligned = -1;
    float bestDistance = 0, bestAlignedDistance = 0;
    for (int i = 0; i < static_cast<int>(lanes_.size()); ++i) {
        const Lane& l = lanes_[static_cast<std::size_t>(i)];
        const float t = std::clamp(glm::dot(position - l.start, l.direction), 0.0f, l.length);
        glm::vec3 gap = l.at(t) - position;
        gap.y = 0;
        const float d = glm::length(gap);
        if (best < 0 || d < bestDistance) best = i, bestDistance = d;
        if (glm::dot(heading, l.direction) > 0.5f && (bestAligned < 0 || d < bestAlignedDistance))
            bestAligned = i, bestAlignedDistance = d;
    }
    return bestAligned >= 0 ? bestAligned : best;
}

// floor rather than a bare cast, which rounds towards zero: x = -5 belongs in cell -1, and a cast
// would put it in cell 0 together with x = 5.
std::pair<int, int> TrafficNetwork::cellOf(glm::vec3 p) const {
    return {static_cast<int>(std::floor(p.x / cellSize)), static_cast<int>(std::floor(p.z / cellSize))};
}

bool TrafficNetwork::isOccupied(Zebra& zebra) {
    const std::uint64_t frame = Time::frameCount();
    // Several cars may ask about one zebra in a frame; the physics query runs for the first and
    // the rest share its answer.
    if (zebra.checkedFrame == frame) return zebra.occupied;
    zebra.checkedFrame = frame;
    zebra.occupied = false;
    // A rough circle round the rectangle: halves of 3 and 4 with a margin of 0.5 give 5 + 0.5 + 1
    // = 6.5. The rectangle test in the loop then decides.
    const float reach = std::hypot(zebra.halfAcross, zebra.halfAlong) + zebraMargin + 1.0f;
    const SceneObject* city = cityRoot_.get();
    for (Collider* c : Physics::overlapSphere(zebra.centre, reach)) {
        const SceneObject* o = &c->object();
        // The street itself and the cars crossing it do not stop the traffic; anything else does.
        if ((city && isUnder(o, city)) || isTrafficCar(o)) continue;
        // Judged by the origin of the collider's object, not by the collider's extent, and with
        // height left out because both axes are level.
        const glm::vec3 d = o->position() - zebra.centre;
        if (std::abs(glm::dot(d, zebra.across)) <= zebra.halfAcross + zebraMargin &&
            std::abs(glm::dot(d, zebra.along)) <= zebra.halfAlong + zebraMargin) {
            zebra.occupied = true;
            break;
        }
    }
    return zebra.occupied;
}

// Returns the distance along the ray to the nearest zebra with someone on it, or infinity when
// there is none within `reach` or the direction has no level part.
float TrafficNetwork::occupiedZebraAhead(glm::vec3 from, glm::vec3 direction, float reach) {
    laneList();
    float nearest = std::numeric_limits<float>::infinity();
    direction = level(direction);
    if (zebras_.empty() || glm::length(direction) < 0.5f) return nearest;
    const glm::vec3 to = from + direction * reach;
    // A zebra is filed only under the cell of its centre, so the box is widened by half a cell,
    // 13.5 m, to find those whose centre lies off the ray but whose edge reaches it.
    const auto [x0, z0] = cellOf(glm::min(from, to) - glm::vec3(cellSize / 2));
    const auto [x1, z1] = cellOf(glm::max(from, to) + glm::vec3(cellSize / 2));
    for (int cx = x0; cx <= x1; ++cx)
        for (int cz = z0; cz <= z1; ++cz) {
            const auto cell = zebraCells_.find({cx, cz});
            if (cell == zebraCells_.end()) continue;
            for (int index : cell->second) {
                Zebra& z = zebras_[static_cast<std::size_t>(index)];
                // Where the ray enters the zebra's rectangle, slab by slab.
                const glm::vec3 rel = from - z.centre;
                // Starting from 0 and `reach` limits the result to the stretch ahead: a zebra
                // behind or too far away ends with enter > leave.
                float enter = 0, leave = reach;
                bool misses = false;
                for (const auto& [axis, half] :
                     {std::pair{z.across, z.halfAcross}, std::pair{z.along, z.halfAlong}}) {
                    const float p = glm::dot(rel, axis), v = glm::dot(direction, axis);
                    // Parallel to this pair of edges the ray never crosses them: it either runs
                    // between them all the way or misses, and dividing by `v` would be
                    // meaningless.
                    if (std::abs(v) < 1e-6f) {
                        if (std::abs(p) > half) misses = true;
                        continue;
                    }
                    // With p = -10, v = 1 and half = 2 the ray is inside from 8 to 12. Coming from
                    // the other side, p = 10 and v = -1 give 12 and 8, hence the swap.
                    float t0 = (-half - p) / v, t1 = (half - p) / v;
                    if (t0 > t1) std::swap(t0, t1);
                    enter = std::max(enter, t0);
                    leave = std::min(leave, t1);
                }
                // A car already on the zebra is not held by it, so it drives off instead of
                // stopping on top.
                const bool startsOn = std::abs(glm::dot(rel, z.across)) <= z.halfAcross &&
                                      std::abs(glm::dot(rel, z.along)) <= z.halfAlong;
                // Zebras no nearer than the best so far are dropped here, before isOccupied, which
                // spares their physics query.
                if (misses || startsOn || enter > leave || enter >= nearest) continue;
                if (isOccupied(z)) nearest = enter;
            }
        }
    return nearest;
}

} // namespace platform
