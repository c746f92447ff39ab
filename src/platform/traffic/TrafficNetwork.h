#pragma once
// The road net the traffic cars drive: the lanes of the city (each an object facing the way traffic drives
// it, with an "End" child at its far end) and the zebra crossings of its junctions. At first use it links
// every lane's end to the lanes that leave the junction there: those whose centre line passes within
// `junctionRadius` of the end, entered where the end meets them, straight on, left or right (a U-turn only
// where nothing else leaves).
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SceneObject;

class TrafficNetwork : public Component {
  public:
    // Holders of the lanes and of the junctions (whose children are the zebras). Empty: the active objects
    // named "Lanes" and "Crossings".
    ObjectRef lanes;
    ObjectRef crossings;
    float junctionRadius = 9.0f;
    float zebraMargin = 0.5f; // a body this near a zebra's edge stands on it

    struct Exit {
        int lane = -1;
        float entry = 0; // distance along that lane where a car joins it
        int turn = 0;    // 0 straight, -1 left, +1 right, 2 back the other way
        // Distance along the lane it leaves where a car turns off: the lane's end, or before a junction
        // part way along it, where a crossing street's lane leaves. Below 0: the lane's end.
        float leave = -1;
    };
    struct Lane {
        std::string name;
        glm::vec3 start{0.0f};
        glm::vec3 direction{0, 0, 1}; // level, unit
        float length = 0;
        std::vector<Exit> exits;
        glm::vec3 at(float distance) const { return start + direction * distance; }
    };

    // The first network of the active scene, or nullptr.
    static TrafficNetwork* any();

    const std::vector<Lane>& laneList();
    int laneCount() { return static_cast<int>(laneList().size()); }
    int laneIndex(const std::string& name);
    // The lane whose centre line is nearest, among those heading within 60 degrees of `heading` when any
    // does; -1 without lanes.
    int nearestLane(glm::vec3 position, glm::vec3 heading);
    // How far ahead along the ray (level) the nearest zebra begins that someone stands on, within `reach`:
    // infinity when none. A zebra the ray starts on does not count (a car already on it drives off it).
    float occupiedZebraAhead(glm::vec3 from, glm::vec3 direction, float reach);
    int zebraCount() {
        laneList();
        return static_cast<int>(zebras_.size());
    }
    // The root the lanes were read from (the city): its colliders are the street's own.
    const SceneObject* cityRoot() {
        laneList();
        return cityRoot_.get();
    }
    // Builds the net again from the holders (after lanes were added or moved).
    void rebuild();

    void onCreate() override;
    void onDestroy() override;
    std::string checkFields() const override;

  private:
    struct Zebra {
        glm::vec3 centre{0.0f};
        glm::vec3 across{1, 0, 0}; // level unit axes of its rectangle
        glm::vec3 along{0, 0, 1};
        float halfAcross = 0, halfAlong = 0;
        std::uint64_t checkedFrame = std::numeric_limits<std::uint64_t>::max();
        bool occupied = false;
    };
    void build();
    void link();
    void linkCrossings(Lane& a);
    bool isOccupied(Zebra& zebra);
    std::pair<int, int> cellOf(glm::vec3 p) const;

    bool built_ = false;
    std::vector<Lane> lanes_;
    std::map<std::string, int, std::less<>> byName_;
    std::vector<Zebra> zebras_;
    std::map<std::pair<int, int>, std::vector<int>> zebraCells_;
    ObjectRef cityRoot_; // what the net was read from: its own colliders never block a crossing
};

} // namespace platform
