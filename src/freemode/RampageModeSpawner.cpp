/*
 * Fills the area with robots of several kinds once opponents may engage, then replaces the lost
 * ones until the level's total is used up. Each robot created here is given a RampageRespawn that
 * knows its kind and its spawner; when the robot dies or is destroyed, that component reports once
 * to Respawner, which may create another of the same kind at a drawn point. The level index picks
 * both the start counts and the total. Bad level data is logged and skipped, so a gap in one
 * kind's start data does not stop the others.
 */
#include "freemode/RampageModeSpawner.h"

#include "level/GameManager.h"
#include "level/LevelInPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

#include <array>

platform::Ref<RampageModeSpawner> RampageModeSpawner::instance;

DECLARE_COMPONENT(RampageModeSpawner, platform::Component) {
    type.staticField("instance", &RampageModeSpawner::instance)
        .field("maxEnemies", &RampageModeSpawner::maxEnemies)
        .field("enemiesSpawned", &RampageModeSpawner::enemiesSpawned)
        .field("robots", &RampageModeSpawner::robots)
        .field("RobotNo1", &RampageModeSpawner::RobotNo1)
        .field("RobotNo2", &RampageModeSpawner::RobotNo2)
        .field("RobotNo3", &RampageModeSpawner::RobotNo3)
        .field("RobotNo4", &RampageModeSpawner::RobotNo4)
        .field("RobotNo5", &RampageModeSpawner::RobotNo5)
        .field("RobotNo6", &RampageModeSpawner::RobotNo6)
        .field("RobotNo7", &RampageModeSpawner::RobotNo7)
        .field("spawnPoints1", &RampageModeSpawner::spawnPoints1)
        .field("spawnPoints2", &RampageModeSpawner::spawnPoints2)
        .field("spawnPoints3", &RampageModeSpawner::spawnPoints3)
        .field("spawnPoints4", &RampageModeSpawner::spawnPoints4)
        .field("spawnPoints5", &RampageModeSpawner::spawnPoints5)
        .field("spawnPoints6", &RampageModeSpawner::spawnPoints6)
        .field("spawnPoints7", &RampageModeSpawner::spawnPoints7)
        .field("enemyList", &RampageModeSpawner::enemyList)
        .op("Spawning", &RampageModeSpawner::Spawning)
        .op("Respawner", &RampageModeSpawner::Respawner);
}

// Rides on each spawned robot and turns its end into one call to the spawner.
DECLARE_COMPONENT(RampageRespawn, platform::Component) {
    type.field("kind", &RampageRespawn::kind)
        .field("spawner", &RampageRespawn::spawner)
        .op("OnDead", &RampageRespawn::OnDead);
}

void RampageModeSpawner::onCreate() {
    instance = this;
}

void RampageModeSpawner::onDestroy() {
    // Cleared only while it still points here, so a spawner that has since taken over the
    // reference keeps it.
    if (instance.get() == this) instance = {};
}

// The area fills once the level has started: a player still reading its briefing meets no crowd.
void RampageModeSpawner::onStart() {
    startSetDue_ = true;
    // Tried at once, so a level whose opponents already engage gets its robots without waiting for
    // the next frame.
    onFrame();
}

void RampageModeSpawner::onFrame() {
    if (!startSetDue_ || !opponentsEngage()) return;
    // Cleared before spawning, so the start set is created once and later frames return early.
    startSetDue_ = false;
    Spawning();
}

// Kinds count from 1, the arrays from 0: kind 3 reads the entry at index 2. The kind is not
// checked here, so callers must pass 1 to kinds. The table holds pointers to the members, so no
// list is copied and the returned reference outlives the table.
const std::vector<int>& RampageModeSpawner::startCounts(int kind) const {
    const std::array<const std::vector<int>*, kinds> all{&RobotNo1, &RobotNo2, &RobotNo3, &RobotNo4,
                                                         &RobotNo5, &RobotNo6, &RobotNo7};
    return *all[static_cast<std::size_t>(kind - 1)];
}

const std::vector<platform::ObjectRef>& RampageModeSpawner::pointsOf(int kind) const {
    const std::array<const std::vector<platform::ObjectRef>*, kinds> all{
        &spawnPoints1, &spawnPoints2, &spawnPoints3, &spawnPoints4,
        &spawnPoints5, &spawnPoints6, &spawnPoints7};
    return *all[static_cast<std::size_t>(kind - 1)];
}

int RampageModeSpawner::levelIndex() const {
    if (GameManager* gm = GameManager::instance.get()) return gm->levelno3m;
    platform::log::warning(object().path(),
                           ":RampageModeSpawner: no level controller; level index 0 is used");
    return 0;
}

namespace {
bool within(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}
} // namespace

// Creates one robot, or logs why it cannot. The total grows only after a robot really exists, so a
// missing template or an empty point uses up none of it.
void RampageModeSpawner::create(int kind, const platform::ObjectRef& point) {
    const std::string where = object().path() + ":RampageModeSpawner: ";
    if (!within(kind - 1, robots.size()) || robots[static_cast<std::size_t>(kind - 1)].empty()) {
        platform::log::warning(where, "robots has no template for kind ", kind, "; nothing is created");
        return;
    }
    platform::SceneObject* at = point.get();
    if (!at) {
        platform::log::warning(where, "a spawn point of kind ", kind, " is empty; nothing is created");
        return;
    }
    platform::SceneObject* robot = platform::Engine::current().instantiate(
        robots[static_cast<std::size_t>(kind - 1)], at->position(), at->rotation());
    if (!robot) return;
    // The report needs both the kind and the spawner, so they are filled in as soon as the
    // component is added.
    RampageRespawn& report = robot->addComponent<RampageRespawn>();
    report.kind = kind;
    report.spawner = this;
    enemyList.emplace_back(robot);
    ++enemiesSpawned;
}

// Creates the start set: a count of 3 puts one robot on each of points 0, 1 and 2. With only two
// points the whole kind is skipped, not cut down to two. The start set is not held to maxEnemies,
// but it does count towards it.
void RampageModeSpawner::Spawning() {
    const int level = levelIndex();
    for (int kind = 1; kind <= kinds; ++kind) {
        const std::vector<int>& counts = startCounts(kind);
        const std::vector<platform::ObjectRef>& points = pointsOf(kind);
        if (!within(level, counts.size())) {
            platform::log::warning(object().path(), ":RampageModeSpawner: RobotNo", kind,
                                   " has no entry for level index ", level, " (", counts.size(),
                                   " entries); kind ", kind, " is skipped");
            continue;
        }
        const int n = counts[static_cast<std::size_t>(level)];
        // Testing n > 0 first keeps a negative count from turning into a huge unsigned number;
        // such a count creates nothing.
        if (n > 0 && points.size() < static_cast<std::size_t>(n)) {
            platform::log::warning(object().path(), ":RampageModeSpawner: spawnPoints", kind, " has ",
                                   points.size(), " points for a start count of ", n, "; kind ", kind,
                                   " is skipped");
            continue;
        }
        for (int j = 0; j < n; ++j)
            create(kind, points[static_cast<std::size_t>(j)]);
    }
}

// Takes the kind counted from 0, unlike create and the lookups, which count from 1.
void RampageModeSpawner::Respawner(int id) {
    // Every kind draws its point on every call, in kind order, whichever kind is wanted.
    std::array<int, kinds> drawn{};
    for (int kind = 1; kind <= kinds; ++kind) {
        const std::size_t count = pointsOf(kind).size();
        // -1 marks a kind without points; it matters only if that kind is the one wanted.
        drawn[static_cast<std::size_t>(kind - 1)] =
            count > 0 ? platform::Random::range(0, static_cast<int>(count)) : -1;
    }
    const int level = levelIndex();
    if (!within(level, maxEnemies.size())) {
        platform::log::warning(object().path(),
                               ":RampageModeSpawner: maxEnemies has no entry for level index ", level, " (",
                               maxEnemies.size(), " entries); nothing is respawned");
        return;
    }
    // enemiesSpawned counts robots created, not robots alive, and a death does not lower it. With
    // a maximum of 20, the robots lost after the twentieth was created are not replaced.
    if (enemiesSpawned >= maxEnemies[static_cast<std::size_t>(level)]) return;
    // Must come before id is used as an index below, where nothing else checks it.
    if (id < 0 || id >= kinds) return;
    const int kind = id + 1;
    const int point = drawn[static_cast<std::size_t>(id)];
    if (point < 0) {
        platform::log::warning(object().path(), ":RampageModeSpawner: spawnPoints", kind,
                               " is empty; no robot of kind ", kind, " is respawned");
        return;
    }
    create(kind, pointsOf(kind)[static_cast<std::size_t>(point)]);
}

void RampageRespawn::OnDead() {
    report();
}

// A scene being replaced takes every robot with it: that is no death.
void RampageRespawn::onDestroy() {
    // Covers robots removed without a reported death. Without the unloading test, each robot torn
    // down with the scene would ask for a replacement.
    if (!platform::Engine::current().sceneUnloading()) report();
}

// A robot that dies and is later destroyed comes through here twice; the flag lets only the first
// through, so one loss brings at most one replacement. It is set before the call to the spawner,
// and if the spawner is gone nothing happens.
void RampageRespawn::report() {
    if (reported_) return;
    reported_ = true;
    if (RampageModeSpawner* s = spawner.get()) s->Respawner(kind - 1);
}
