// What people on foot cost: a headless frame with 60 or 120 of them walking loops of marker points on a
// navigation mesh, pedestrians and civilians in turn, their points' triggers switching off and on as
// they pass, and the avatar standing among them so the civilians' spheres have a hit box to meet.
#include "BenchEngine.h"

#include "opponents/pedestrainWalk.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationAgent.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Lays people out on a square grid, gives each a private loop of four trigger points, and times
// frames once they are under way. peopleField builds the scene as JSON, tying people to points by
// path, so names and hierarchy must agree. The benchmark links the real content folders, loads the
// scene, runs one frame, calls Move on each person and lets three seconds pass before timing.
// Positions taken before and after the timed loop show whether the crowd really walked.
constexpr double frameTime = 1.0 / 60.0;
// With loops reaching 4 units each way from their centres, a spacing of 14 leaves 6 units between
// neighbouring loops.
constexpr float spacing = 14.0f;
constexpr float loopHalf = 4.0f;

std::string num(float v) {
    return std::to_string(v);
}

std::string peopleField(int people) {
    std::string objects = R"({"name": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "fields": {"size": [300, 1, 300]}},
            {"type": "NavigationSurface", "fields": {"size": [300, 1, 300]}}]},
        {"name": "Voices", "template": "CivilianVoices"},
        {"name": "Player", "tag": "Player", "position": [0, 0, 0], "components": [
            {"type": "RigidBody", "fields": {"isKinematic": true, "useGravity": false}},
            {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}}],
         "children": [{"name": "HitBox", "tag": "HitBox", "layer": 8, "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 2, 1], "center": [0, 1, 0]}}]}]})";
    // The smallest square grid that holds everyone: 60 people give a side of 8 with the last row
    // half full, 120 give 11.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(people))));
    std::string points, crowd;
    for (int i = 0; i < people; ++i) {
        // Centres the grid on the origin, where the avatar stands. With a side of 8, columns run
        // from -49 to 49; with 11, from -70 to 70, well inside the 300-unit ground.
        const float cx = (static_cast<float>(i % side) - side / 2.0f) * spacing + spacing / 2;
        const float cz = (static_cast<float>(i / side) - side / 2.0f) * spacing + spacing / 2;
        std::string refs;
        // The corners go round the square in order, so each leg between successive points is a
        // side of 8 units and not a diagonal.
        const float corners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (int k = 0; k < 4; ++k) {
            const std::string name = "P" + std::to_string(i) + "_" + std::to_string(k);
            points +=
                std::string(points.empty() ? "" : ", ") + R"({"name": ")" + name +
                R"(", "tag": "point", "position": [)" + num(cx + corners[k][0] * loopHalf) + ", 0, " +
                num(cz + corners[k][1] * loopHalf) +
                R"(], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1.5, 2, 1.5], "center": [0, 1, 0]}}]})";
            // The path must match both the "Points" parent written at the end and the name given
            // to the point above.
            refs += std::string(k ? ", " : "") + "\"/Points/" + name + "\"";
        }
        // Even numbers are pedestrians and odd ones civilians, and each pair shares a variant from
        // 1 to 4: 0 is Pedestrian1, 1 is Civilian1, 2 is Pedestrian2, 7 is Civilian4, and 8 is
        // Pedestrian1 again.
        const std::string look = (i % 2 ? "Civilian" : "Pedestrian") + std::to_string(1 + (i / 2) % 4);
        // Each person starts 2 units outside the near side of their loop, clear of its triggers.
        // The entry opens with a comma because it always follows the Points object.
        crowd += R"(, {"name": "Person)" + std::to_string(i) + R"(", "template": ")" + look +
                 R"(", "position": [)" + num(cx) + ", 0, " + num(cz - loopHalf - 2) +
                 R"(], "fields": {"pedestrainWalk": {"pointsToFollow": [)" + refs + "]}}}";
    }
    return R"({"objects": [)" + objects + R"(, {"name": "Points", "children": [)" + points + "]}" + crowd +
           "]}";
}

void BM_PeopleWalkingTheirPoints(benchmark::State& state) {
    const int people = static_cast<int>(state.range(0));
    platform::log::setVerbose(false);
    bench_support::BenchEngine engine;
    const std::filesystem::path source(STAGSHIFT_SOURCE_CONTENT_DIR);
    // The scene names its people and voices by template, so these links must be in place before it
    // is loaded.
    for (const char* folder : {"templates", "models", "animations", "audio", "sprites"})
        std::filesystem::create_directory_symlink(source / folder, engine.contentDir() / folder);
    testing_support::writeFile(engine.contentDir() / "scenes" / "Street.json", peopleField(people));
    engine->loadSceneNow("Street");
    // One frame lets the components start before Move is called on them.
    engine->frame(frameTime);
    for (int i = 0; i < people; ++i)
        engine->findPath("/Person" + std::to_string(i))->getComponent<pedestrainWalk>()->Move();
    for (int i = 0; i < 180; ++i)
        engine->frame(frameTime);
    // Counted after the warm-up and before timing, so it tells how many agents were under way when
    // measuring began.
    int walking = 0;
    for (int i = 0; i < people; ++i) {
        auto* agent =
            engine->findPath("/Person" + std::to_string(i))->getComponent<platform::NavigationAgent>();
        if (agent->enabled() && !agent->isStopped()) ++walking;
    }
    std::vector<glm::vec3> before;
    for (int i = 0; i < people; ++i)
        before.push_back(engine->findPath("/Person" + std::to_string(i))->position());
    for (auto _ : state)
        engine->frame(frameTime);
    // Where they are against where they were: a crowd that stood would be measured cheaply for nothing.
    int moved = 0;
    // This is straight-line distance between two moments, so someone who has come back round to
    // within half a unit of their start is not counted.
    for (int i = 0; i < people; ++i)
        if (glm::distance(before[i], engine->findPath("/Person" + std::to_string(i))->position()) > 0.5f)
            ++moved;
    state.counters["people"] = people;
    state.counters["moved"] = moved;
    state.counters["walking"] = walking;
    platform::log::setVerbose(true);
}
BENCHMARK(BM_PeopleWalkingTheirPoints)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);

} // namespace
