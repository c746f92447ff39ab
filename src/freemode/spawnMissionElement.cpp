/*
 * Keeps at most one mission giver standing near its object. A repeating call walks the points and
 * places a giver at the first suitable one; tempObj then holds that point and blocks further
 * placements. When the giver is gone, the next pass starts a five-second sequence that lets the
 * point go.
 */
#include "freemode/spawnMissionElement.h"

#include "freemode/FreemodeMissionGenerator.h"
#include "freemode/pointState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>

DECLARE_COMPONENT(spawnMissionElement, platform::Component) {
    type.field("pointsTospawn", &spawnMissionElement::pointsTospawn)
        .field("EnemiesForSpwan", &spawnMissionElement::EnemiesForSpwan)
        .field("Enemy", &spawnMissionElement::Enemy)
        .field("spawnDistance", &spawnMissionElement::spawnDistance)
        .field("tempObj", &spawnMissionElement::tempObj)
        .field("dis", &spawnMissionElement::dis)
        .field("one", &spawnMissionElement::one)
        .op("powersFun", &spawnMissionElement::powersFun);
}

void spawnMissionElement::onStart() {
    // Passes come at 5, 15, 25 s and so on. A giver gone at 12 s is noticed at 15, its point is
    // let go at 20, and the next giver can come at 25.
    scheduleRepeating("powersFun", 5.0, 10.0);
}

// A standing giver ends the pass at once. Otherwise every point is tried, but after a placement
// the held tempObj turns the remaining ones down.
void spawnMissionElement::powersFun() {
    if (Enemy) return;
    for (const platform::ObjectRef& pointRef : pointsTospawn) {
        tryPoint(pointRef);
        // A skipped point still lets the last giver's point go: with the held point alone in range it
        // would never be released otherwise.
        if (!Enemy && tempObj && one) startSequence(checkObjOne());
    }
}

void spawnMissionElement::tryPoint(const platform::ObjectRef& pointRef) {
    platform::SceneObject* point = pointRef.get();
    pointState* state = point ? point->getComponent<pointState>() : nullptr;
    if (!state) {
        platform::log::warning(object().path(), ":spawnMissionElement: a spawn point is missing or has no ",
                               "pointState; it is skipped");
        return;
    }
    if (state->MissionGenerate || FreemodeMissionGenerator::MissionActive) return;
    dis = glm::distance(object().position(), point->position());
    // The distance must be strictly below the limit: with 60, a point at 59.9 qualifies and one at
    // exactly 60 does not.
    if (dis >= spawnDistance || tempObj) return;
    if (EnemiesForSpwan.empty()) {
        platform::log::warning(object().path(), ":spawnMissionElement: no giver templates to place");
        return;
    }
    // Arms the release, which powersFun starts once Enemy is empty again.
    one = true;
    tempObj = point;
    state->MissionGenerate = true;
    const int pick = platform::Random::range(0, static_cast<int>(EnemiesForSpwan.size()));
    Enemy = platform::Engine::current().instantiate(EnemiesForSpwan[static_cast<std::size_t>(pick)],
                                                    point->position() + glm::vec3(giverOffset, 0, 0),
                                                    point->rotation());
}

platform::Sequence spawnMissionElement::checkObjOne() {
    // Lowered before the wait, so later points and passes do not start a second release for the
    // same giver.
    one = false;
    co_await platform::waitSeconds(5.0);
    if (platform::SceneObject* point = tempObj.get())
        if (pointState* state = point->getComponent<pointState>()) state->MissionGenerate = false;
    // Only now can another giver be placed, as tryPoint refuses while a point is held.
    tempObj = {};
}
