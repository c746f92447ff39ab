// The city as the game ships it in content/: it loads, its blocks are built up, the route riders walk is a
// loop on the sidewalks that crosses streets on the zebras, its marker points are there for pedestrians,
// agents find their way across it around the buildings, and whatever gets over its walls falls into a
// fall volume.
#include "../platform/core/EngineFixture.h"

#include "platform/core/SceneObject.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/NavigationMesh.h"
#include "platform/physics/BoxCollider.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::SceneObject;

// The build supplies this path as a macro. The tests only read from it: SetUp copies what it needs
// into the fixture's own content folder and runs the engine on the copy.
const fs::path shipped = STAGSHIFT_SOURCE_CONTENT_DIR;

// An axis-aligned box on the ground plan (x, z) and in height.
struct Footprint {
    // World coordinates in metres, with min at or below max on each axis. The comparisons below
    // rely on that order.
    glm::vec3 min, max;
    // The plan point keeps world z in its y. A positive margin shrinks the box and a negative one
    // grows it: for x from 0 to 10, a margin of 0.05 accepts 0.05 to 9.95, and -0.01 accepts a
    // point at exactly 10, which the strict comparison would otherwise refuse.
    bool containsPlan(glm::vec2 p, float margin = 0) const {
        return p.x > min.x + margin && p.x < max.x - margin && p.y > min.z + margin && p.y < max.z - margin;
    }
    // The boxes must cross on all three axes, and the comparisons are strict, so two boxes that
    // only share a face do not overlap.
    bool overlaps(const Footprint& o) const {
        return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y && min.z < o.max.z &&
               max.z > o.min.z;
    }
};

// The box an object's BoxCollider fills in the world (the city's boxes are never turned).
Footprint colliderBox(const SceneObject& object) {
    // The result is used unchecked, so callers must pass an object that carries a BoxCollider.
    const auto* box = object.getComponent<platform::BoxCollider>();
    // Size and centre are in the object's own units, so both are scaled. A size of (1, 1, 1) at
    // scale (20, 10, 30) gives half sides of (10, 5, 15); standing at (5, 5, 5) with no centre
    // offset, the box runs from (-5, 0, -10) to (15, 10, 20). Only the object's own scale is
    // applied, not that of its parents.
    const glm::vec3 half = 0.5f * box->size() * object.localScale();
    const glm::vec3 centre = object.position() + box->center() * object.localScale();
    return {centre - half, centre + half};
}

// Gives each test a freshly loaded city, with helpers that look objects up by path and answer
// questions about the ground plan. The helpers cache nothing: a call reads the scene as it is
// then, so tests that need the buildings in a loop fetch them once first.
class CityTest : public testing_support::EngineTest {
  protected:
    // The files and the scene must be in place before start() and the load that use them. A
    // shipped file that is missing makes the copy throw, so the test fails here and not later on
    // an empty city.
    void SetUp() override {
        EngineTest::SetUp();
        fs::create_directories(content_.path() / "templates");
        fs::create_directories(content_.path() / "models");
        fs::copy_file(shipped / "templates" / "City.json", content_.path() / "templates" / "City.json");
        // Only models whose file name starts with City are copied, so a model the template uses
        // under another name would be absent here.
        for (const auto& entry : fs::directory_iterator(shipped / "models"))
            if (entry.path().filename().string().starts_with("City"))
                fs::copy_file(entry.path(), content_.path() / "models" / entry.path().filename());
        // The city is a root object named City, which is why the paths in these tests start with
        // /City.
        scene("Town", R"({"objects": [{"name": "City", "template": "City"}]})");
        start().loadSceneNow("Town");
        frames(1);
    }

    // Throws where findPath gives null, so callers can use the reference directly and a failed
    // test names the path that is absent.
    SceneObject& at(const std::string& path) {
        SceneObject* object = engine().findPath(path);
        if (!object) throw std::runtime_error("no object " + path);
        return *object;
    }
    // Direct children only, in scene order; the route test relies on that order to walk from point
    // to point. A holder without children gives an empty list, while an absent holder throws.
    std::vector<SceneObject*> children(const std::string& path) {
        std::vector<SceneObject*> out;
        SceneObject& holder = at(path);
        for (std::size_t i = 0; i < holder.childCount(); ++i)
            out.push_back(holder.child(i));
        return out;
    }
    std::vector<Footprint> buildings() {
        std::vector<Footprint> out;
        for (SceneObject* b : children("/City/Buildings"))
            out.push_back(colliderBox(*b));
        return out;
    }
    // Where people walk: the top of the blocks' slabs (sidewalks), and the zebras.
    bool onSidewalk(glm::vec2 p) {
        // The negative margin widens a slab by 1 cm, so a point right on the kerb counts as
        // sidewalk.
        for (SceneObject* block : children("/City/Sidewalks"))
            if (colliderBox(*block).containsPlan(p, -0.01f)) return true;
        return false;
    }
    bool onZebra(glm::vec2 p) {
        for (SceneObject* junction : children("/City/Crossings"))
            for (std::size_t i = 0; i < junction->childCount(); ++i) {
                // Zebras sit one level down, grouped by junction, and their scale is taken as
                // their size in metres; no collider is read.
                const SceneObject& zebra = *junction->child(i);
                // Turned zebras swap their sides on the plan.
                const glm::vec3 s = zebra.localScale();
                // The absolute value covers quarter turns either way. A zebra scaled 4 by 10 on x
                // and z and turned by 90 degrees reaches 5 m along x and 2 m along z from its
                // centre.
                const bool turned = std::abs(zebra.eulerAngles().y) > 45;
                const glm::vec2 half = 0.5f * (turned ? glm::vec2(s.z, s.x) : glm::vec2(s.x, s.z));
                const glm::vec3 c = zebra.position();
                if (std::abs(p.x - c.x) <= half.x + 0.01f && std::abs(p.y - c.z) <= half.y + 0.01f)
                    return true;
            }
        return false;
    }
};

// Drops the height; world z becomes the y of the result, as containsPlan expects.
glm::vec2 plan(glm::vec3 p) {
    return {p.x, p.z};
}

TEST_F(CityTest, EveryBlockButTheParksAndPlazasIsBuiltUpWithBuildingsOfVariedHeight) {
    const std::vector<SceneObject*> blocks = children("/City/Sidewalks");
    ASSERT_GE(blocks.size(), 144u);
    // Holds block indices, so a block with several buildings counts once.
    std::set<std::size_t> builtBlocks;
    float lowest = 1e9f, highest = 0;
    for (const Footprint& b : buildings()) {
        const float height = b.max.y - b.min.y;
        lowest = std::min(lowest, height);
        highest = std::max(highest, height);
        // A building belongs to the block its centre stands on.
        const glm::vec2 centre = 0.5f * glm::vec2(b.min.x + b.max.x, b.min.z + b.max.z);
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (colliderBox(*blocks[i]).containsPlan(centre)) builtBlocks.insert(i);
        // Standing on its block, not sunk into it or floating.
        EXPECT_NEAR(b.min.y, 0.15f, 0.01f);
    }
    // A block without a building is no failure in itself, which leaves room for parks and plazas;
    // what counts is how many blocks are built up.
    EXPECT_GE(builtBlocks.size(), 144u);
    EXPECT_GE(lowest, 3.0f - 0.01f);
    EXPECT_LE(highest, 40.0f + 0.01f);
    // Both ends of the range could hold with buildings all alike, so the spread is checked too:
    // heights from 5 to 24 m would fail.
    EXPECT_GT(highest - lowest, 20.0f);
    EXPECT_FALSE(children("/City/Parks").empty());
    EXPECT_FALSE(children("/City/Plazas").empty());
}

TEST_F(CityTest, TheWaypointsRouteIsALoopOnTheSidewalksThatCrossesStreetsOnTheZebras) {
    const std::vector<SceneObject*> route = children("/City/Waypoints");
    ASSERT_GE(route.size(), 8u);
    const std::vector<Footprint> houses = buildings();
    float longest = 0;
    for (std::size_t i = 0; i < route.size(); ++i) {
        // The index wraps, so with 8 points the last leg runs from point 7 back to point 0.
        const glm::vec3 from = route[i]->position(), to = route[(i + 1) % route.size()]->position();
        EXPECT_TRUE(onSidewalk(plan(from))) << route[i]->path();
        EXPECT_NEAR(from.y, 0.15f, 0.01f) << route[i]->path() << " is not on the sidewalk's top";
        const float length = glm::distance(from, to);
        // Stops the test here, because the sampling step below is divided by this length.
        ASSERT_GT(length, 0.5f) << route[i]->path() << " repeats the point before it";
        longest = std::max(longest, length);
        // Every step of the way, the closing one included, is on a sidewalk or a zebra and in no building.
        for (float t = 0; t <= 1; t += 0.25f / length) {
            // Samples lie 25 cm apart whatever the leg's length: a 20 m leg advances t by 0.0125 a
            // turn.
            const glm::vec2 p = plan(from + (to - from) * t);
            EXPECT_TRUE(onSidewalk(p) || onZebra(p))
                << "between " << route[i]->name() << " and the next, at " << p.x << ", " << p.y;
            for (const Footprint& h : houses)
                ASSERT_FALSE(h.containsPlan(p))
                    << "the route runs through a building at " << p.x << ", " << p.y;
        }
    }
    // A loop: it goes round, so its points span an area and do not just run back and forth on a line.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (SceneObject* p : route) {
        minX = std::min(minX, p->position().x), maxX = std::max(maxX, p->position().x);
        minZ = std::min(minZ, p->position().z), maxZ = std::max(maxZ, p->position().z);
    }
    // Both spans must be large, since a route up and down one straight street would be wide on one
    // axis only.
    EXPECT_GT(maxX - minX, 100.0f);
    EXPECT_GT(maxZ - minZ, 100.0f);
    EXPECT_LT(longest, 40.0f) << "the route skips corners";
}

TEST_F(CityTest, LanesRunOnTheAsphaltOnTheRightOfTheirStreetFacingTheirFarEnd) {
    const std::vector<SceneObject*> lanes = children("/City/Lanes");
    ASSERT_FALSE(lanes.empty());
    int avenueLanes = 0;
    for (SceneObject* lane : lanes) {
        SceneObject* end = lane->findChild("End");
        ASSERT_NE(end, nullptr) << lane->path();
        const glm::vec3 from = lane->position(), to = end->position();
        ASSERT_GT(glm::distance(from, to), 500.0f) << lane->path() << " does not cross the city";
        // A dot product above 0.999 allows about 2.5 degrees between the lane's facing and the
        // line to its end.
        EXPECT_GT(glm::dot(glm::normalize(to - from), lane->forward()), 0.999f) << lane->path();
        // About a hundred samples a lane, so on a 500 m lane they are some 5 m apart.
        for (float t = 0; t <= 1; t += 0.01f)
            ASSERT_FALSE(onSidewalk(plan(from + (to - from) * t))) << lane->path() << " runs onto a sidewalk";
        // Its street's centre line is on its left: traffic keeps right.
        const std::string& name = lane->name();
        // The street's name is the part before the first underscore, or the whole name if there is
        // none. It must match an object under /City/Streets, or the lookup below throws.
        const std::string street = name.substr(0, name.find('_'));
        avenueLanes += street.starts_with("Avenue");
        const SceneObject& line = *at("/City/Streets/" + street).child(0);
        const glm::vec3 toCentre = line.position() - from;
        const glm::vec3 side = glm::cross(lane->forward(), glm::vec3(0, 1, 0)); // the lane's left
        EXPECT_GT(glm::dot(glm::vec3(toCentre.x, 0, toCentre.z), side), 0.5f) << lane->path();
    }
    // Without this the loop would also pass with no lane on an avenue.
    EXPECT_GT(avenueLanes, 0);
}

TEST_F(CityTest, MarkerPointsAreSmallTriggersOnTheSidewalksSomeOnLayer11) {
    int onLayer11 = 0, others = 0;
    for (SceneObject* marker : children("/City/Markers")) {
        EXPECT_EQ(marker->tag(), "point") << marker->path();
        const auto* box = marker->getComponent<platform::BoxCollider>();
        ASSERT_NE(box, nullptr) << marker->path();
        EXPECT_TRUE(box->isTrigger()) << marker->path();
        EXPECT_LE(std::max({box->size().x, box->size().y, box->size().z}), 3.0f);
        EXPECT_TRUE(onSidewalk(plan(marker->position()))) << marker->path();
        (marker->layer() == 11 ? onLayer11 : others)++;
    }
    // Both groups must exist, on layer 11 and off it.
    EXPECT_GT(onLayer11, 0);
    EXPECT_GT(others, 0);
    // Plazas keep opponents from spawning, parks have rocks: both by their tags.
    int notSpawn = 0, stones = 0;
    for (SceneObject* plaza : children("/City/Plazas"))
        for (std::size_t i = 0; i < plaza->childCount(); ++i)
            notSpawn += plaza->child(i)->tag() == "NotSpawnArea";
    // A stone counts only if it has a collider as well as the tag.
    for (SceneObject* park : children("/City/Parks"))
        for (std::size_t i = 0; i < park->childCount(); ++i)
            stones +=
                park->child(i)->tag() == "Stone" && park->child(i)->getComponent<platform::BoxCollider>();
    EXPECT_GT(notSpawn, 0);
    EXPECT_GT(stones, 0);
}

TEST_F(CityTest, AgentsFindAWayBetweenFarCornersOfTheCityAroundTheBuildings) {
    // Checked first, as the path and nearest-point queries below are about this mesh.
    ASSERT_TRUE(platform::Navigation::hasMesh());
    const Footprint first = colliderBox(at("/City/Sidewalks/Block_0_0"));
    const Footprint last = colliderBox(at("/City/Sidewalks/Block_12_12"));
    // Two metres in from the outermost corners of the two blocks, at the height of the sidewalk's
    // top.
    const glm::vec3 from(first.min.x + 2, 0.15f, first.min.z + 2), to(last.max.x - 2, 0.15f, last.max.z - 2);
    const std::vector<glm::vec3> path = platform::Navigation::findPath(from, to);
    ASSERT_GE(path.size(), 2u);
    EXPECT_LT(glm::distance(path.back(), to), 1.0f) << "the path stops short of the far corner";
    const std::vector<Footprint> houses = buildings();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const float length = glm::distance(path[i], path[i + 1]);
        // Half-metre steps: a 10 m stretch advances t by 0.05. The max keeps the divisor from
        // reaching zero, so a very short stretch is still tested at both ends. The 0.05 margin
        // lets the path graze a wall by up to 5 cm.
        for (float t = 0; t <= 1; t += 0.5f / std::max(length, 0.5f))
            for (const Footprint& h : houses)
                ASSERT_FALSE(h.containsPlan(plan(path[i] + (path[i + 1] - path[i]) * t), 0.05f))
                    << "the path crosses a building near " << path[i].x << ", " << path[i].z;
    }
    // And a point inside a building is not on the mesh at all.
    const Footprint house = houses.front();
    const glm::vec3 inside(0.5f * (house.min.x + house.max.x), 0.15f, 0.5f * (house.min.z + house.max.z));
    // Finding no point within the radius passes, and so does a point outside the building or
    // within 5 cm of its edge.
    const auto nearest = platform::Navigation::nearestPoint(inside, 0.5f);
    EXPECT_FALSE(nearest && house.containsPlan(plan(*nearest), 0.05f));
}

TEST_F(CityTest, WallsEncloseThePlayableAreaAndTheFallVolumesLieBeyondThem) {
    const std::vector<SceneObject*> walls = children("/City/Walls");
    ASSERT_EQ(walls.size(), 4u);
    // The inside: between the walls' inner faces.
    const Footprint west = colliderBox(at("/City/Walls/West")), east = colliderBox(at("/City/Walls/East"));
    const Footprint south = colliderBox(at("/City/Walls/South")),
                    north = colliderBox(at("/City/Walls/North"));
    // The tall height range leaves the plan to decide the overlap tests below.
    const Footprint inside{{west.max.x, -100, south.max.z}, {east.min.x, 100, north.min.z}};
    // Overlap alone would accept a slab lying mostly outside a wall, so its centre must be inside
    // too.
    for (SceneObject* b : children("/City/Sidewalks"))
        EXPECT_TRUE(colliderBox(*b).overlaps(inside) && inside.containsPlan(plan(b->position())));
    for (const Footprint& w : {west, east, south, north})
        EXPECT_GT(w.max.y, 5.0f) << "a wall too low to keep the car in";

    const std::vector<SceneObject*> falls = children("/City/FallVolumes");
    ASSERT_EQ(falls.size(), 4u);
    for (SceneObject* fall : falls) {
        const auto* box = fall->getComponent<platform::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        EXPECT_FALSE(colliderBox(*fall).overlaps(inside))
            << fall->path() << " reaches into the playable area";
        // The component is recognised by its type name, so this test needs no header of the class.
        const bool failsLevel =
            std::any_of(fall->components().begin(), fall->components().end(),
                        [](const auto& c) { return c->type().name == "levelFailOnFall"; });
        EXPECT_TRUE(failsLevel) << fall->path() << " fails no level";
    }
    // Together they surround the walls: a point just beyond each wall, below the ground, is in one of them.
    const float below = -5;
    // Each point is 5 m outside a wall's outer face, and at 0 along the wall.
    for (glm::vec3 p : {glm::vec3(west.min.x - 5, below, 0), glm::vec3(east.max.x + 5, below, 0),
                        glm::vec3(0, below, south.min.z - 5), glm::vec3(0, below, north.max.z + 5)}) {
        // Height is compared as well, which containsPlan would leave out: a volume lying wholly
        // above or below the point does not catch it.
        const bool caught = std::any_of(falls.begin(), falls.end(), [&](SceneObject* f) {
            const Footprint box = colliderBox(*f);
            return p.x > box.min.x && p.x < box.max.x && p.y > box.min.y && p.y < box.max.y &&
                   p.z > box.min.z && p.z < box.max.z;
        });
        EXPECT_TRUE(caught) << "nothing catches a fall at " << p.x << ", " << p.z;
    }
}

} // namespace
