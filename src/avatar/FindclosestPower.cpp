/*
 * Keeps up to three pickups placed at nearby points and recycles the points once the pickups are
 * gone. A repeating run fills empty slots and looks for vanished pickups; for each of those it
 * starts a timed release that gives the point back. A slot moves from empty, to placed (point and
 * flag set), to releasing (point set, flag cleared), and back to empty. The `powerGet` mark on the
 * point keeps it from being used twice meanwhile.
 */
#include "avatar/FindclosestPower.h"

#include "freemode/pointState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>

DECLARE_COMPONENT(FindclosestPower, platform::Component) {
    type.field("pointsTospawn", &FindclosestPower::pointsTospawn)
        .field("EnemiesForSpwan", &FindclosestPower::EnemiesForSpwan)
        .field("Enemy", &FindclosestPower::Enemy)
        .field("Enemy2", &FindclosestPower::Enemy2)
        .field("Enemy3", &FindclosestPower::Enemy3)
        .field("spawnDistance", &FindclosestPower::spawnDistance)
        .field("tempObj", &FindclosestPower::tempObj)
        .field("temp2", &FindclosestPower::temp2)
        .field("temp3", &FindclosestPower::temp3)
        .field("one", &FindclosestPower::one)
        .field("two", &FindclosestPower::two)
        .field("three", &FindclosestPower::three)
        .op("powersFun", &FindclosestPower::powersFun);
}

namespace {
constexpr double firstRun = 5;
constexpr double everyRun = 10;
constexpr double pointRest = 5;
constexpr int slotCount = 3;
} // namespace

// Returns references to the fields, so writing through a Slot changes the component itself. Any
// index other than 0 or 1 means the third slot.
FindclosestPower::Slot FindclosestPower::slot(int index) {
    switch (index) {
    case 0:
        return {Enemy, tempObj, one};
    case 1:
        return {Enemy2, temp2, two};
    default:
        return {Enemy3, temp3, three};
    }
}

pointState* FindclosestPower::stateOf(const platform::ObjectRef& point) const {
    platform::SceneObject* o = point.get();
    pointState* state = o ? o->getComponent<pointState>() : nullptr;
    // Named once: the same scene mistake comes round every 10 s.
    if (!state && !badPointNamed_) {
        badPointNamed_ = true;
        platform::log::warning(object().path(), ":FindclosestPower: ",
                               o ? o->path() + " has no pointState" : std::string("an empty spawn point"),
                               "; the point is skipped");
    }
    return state;
}

void FindclosestPower::onStart() {
    scheduleRepeating("powersFun", firstRun, everyRun);
}

// A release cut short by hiding this object would hold its point for good: it starts again when shown.
void FindclosestPower::onEnabled() {
    for (int i = 0; i < slotCount; ++i) {
        Slot s = slot(i);
        // A point without its flag is a release that has begun but not finished. The restarted
        // release waits its full 5 s again.
        if (s.point && !s.placed && !releasing_[i].running()) startRelease(i);
    }
}

// With runs at 5, 15 and 25 s, a pickup placed at 5 and taken at 12 is noticed at 15; its point is
// freed at 20 and can be filled again at 25. While all three pickups exist there is nothing to
// place or release.
void FindclosestPower::powersFun() {
    if (Enemy && Enemy2 && Enemy3) return;
    if (EnemiesForSpwan.empty()) {
        platform::log::warning(object().path(),
                               ":FindclosestPower: EnemiesForSpwan is empty; nothing is placed");
        return;
    }
    for (const platform::ObjectRef& point : pointsTospawn) {
        pointState* state = stateOf(point);
        // A state is found only for a point that exists, so the test also guards the dereferences
        // of `point` below. The distance must be strictly smaller, so a `spawnDistance` of 0
        // places nothing.
        if (state && !state->powerGet &&
            glm::distance(point->position(), object().position()) < spawnDistance) {
            for (int i = 0; i < slotCount; ++i) {
                Slot s = slot(i);
                // A slot is free when it has no point, not when its pickup is gone: during the
                // release it still needs its point to clear the mark.
                if (s.point) continue;
                s.placed = true;
                s.point = point;
                state->powerGet = true;
                const int pick = platform::Random::range(0, static_cast<int>(EnemiesForSpwan.size()));
                s.pickup = platform::Engine::current().instantiate(
                    EnemiesForSpwan[static_cast<std::size_t>(pick)], point->position(), point->rotation());
                break;
            }
        }
        // Checked after every point, taken or not, so a slot whose pickup went is released even while
        // every point is taken.
        for (int i = 0; i < slotCount; ++i) {
            Slot s = slot(i);
            // This check repeats for every point in the list; the cleared flag is what keeps a
            // slot from being released twice.
            if (!s.pickup && s.point && s.placed) startRelease(i);
        }
    }
}

void FindclosestPower::startRelease(int index) {
    // A hidden object runs no sequence: the slot keeps its flag and is released by a run while shown.
    if (!object().activeInHierarchy()) return;
    switch (index) {
    case 0:
        releasing_[0] = startSequence(checkObjOne());
        break;
    case 1:
        releasing_[1] = startSequence(checkObjTwo());
        break;
    default:
        releasing_[2] = startSequence(checkObjThree());
        break;
    }
}

platform::Sequence FindclosestPower::checkObjOne() {
    return release(0);
}
platform::Sequence FindclosestPower::checkObjTwo() {
    return release(1);
}
platform::Sequence FindclosestPower::checkObjThree() {
    return release(2);
}

platform::Sequence FindclosestPower::release(int index) {
    // Cleared before the wait, which marks the slot as releasing for the checks in the run and on
    // enabling.
    slot(index).placed = false;
    co_await platform::waitSeconds(pointRest);
    // The mark is cleared before the handle is emptied, as the handle is the only way back to the
    // point. A point destroyed during the wait just empties the slot.
    Slot s = slot(index);
    if (platform::SceneObject* point = s.point.get())
        if (pointState* state = point->getComponent<pointState>()) state->powerGet = false;
    s.point = {};
}
