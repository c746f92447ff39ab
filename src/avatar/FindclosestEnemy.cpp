#include "avatar/FindclosestEnemy.h"

#include "level/LevelInPlay.h"
#include "level/PlayMode.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavigationMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "progress/Preferences.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

// Being static, it makes `maxEnemies` a limit on the opponents of all spawners together, not on
// this one's share.
int FindclosestEnemy::currentAliveEnemies = 0;

DECLARE_COMPONENT(FindclosestEnemy, platform::Component) {
    type.field("EnemiesForSpwan", &FindclosestEnemy::EnemiesForSpwan)
        .field("CareerMode", &FindclosestEnemy::CareerMode)
        .field("WildSurvival", &FindclosestEnemy::WildSurvival)
        .field("thirdmode", &FindclosestEnemy::thirdmode)
        .field("maxEnemies", &FindclosestEnemy::maxEnemies)
        .field("totalEnemies", &FindclosestEnemy::totalEnemies)
        .field("allEnemiesSpawned", &FindclosestEnemy::allEnemiesSpawned)
        .field("Enemies", &FindclosestEnemy::Enemies)
        .field("waitTime", &FindclosestEnemy::waitTime)
        .field("radius", &FindclosestEnemy::radius)
        .field("t", &FindclosestEnemy::t)
        .field("timetoSpawn", &FindclosestEnemy::timetoSpawn)
        .staticField("currentAliveEnemies", &FindclosestEnemy::currentAliveEnemies);
}

namespace {

// Nothing is placed this near the avatar's hit box or another opponent...
constexpr float clearOfOthers = 10;
// ...nor this near a marked no-spawn area or a stone.
constexpr float clearOfBlockers = 2;

// A point inside the unit ball, every point as likely as any other.
glm::vec3 insideUnitBall() {
    // Draws from the enclosing cube and throws away what falls outside the ball: (0.5, 0.5, 0.5)
    // has squared length 0.75 and is kept, (0.6, 0.6, 0.6) has 1.08 and is drawn again. The ball
    // fills about 52% of the cube, so two draws are enough on average.
    for (;;) {
        const glm::vec3 p(platform::Random::range(-1.0f, 1.0f), platform::Random::range(-1.0f, 1.0f),
                          platform::Random::range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

bool anyTaggedWithin(glm::vec3 centre, float reach, const char* tagA, const char* tagB) {
    for (platform::Collider* c : platform::Physics::overlapSphere(centre, reach)) {
        const platform::SceneObject& o = c->object();
        // An opponent is where its body is: its trigger is its sight (a gunner's grows to 60 m), which
        // would keep every point near it from ever being free.
        if (c->isTrigger() && o.hasTag("Enemy")) continue;
        if (o.hasTag(tagA) || o.hasTag(tagB)) return true;
    }
    return false;
}

} // namespace

// Levels count from 1 and the lists from 0, so level 3 reads entry 2. In free mode with 10 lists,
// level 0 becomes 1 and level 14 becomes 10. The clamp needs at least one list, since its upper
// bound would otherwise be below its lower one; with none, the range check gives the warning and
// nullptr.
const LevelEnemies* FindclosestEnemy::levelList() const {
    Preferences& record = Preferences::Instance();
    const std::vector<LevelEnemies>* lists = &CareerMode;
    const char* listName = "CareerMode";
    int level = record.LevelMission();
    if (record.Mode() == PlayMode::LM) {
        lists = &WildSurvival;
        listName = "WildSurvival";
        level = record.LevelMissionLM();
    } else if (record.Mode() == PlayMode::TM) {
        lists = &thirdmode;
        listName = "thirdmode";
        level = record.LevelMissionTM();
    }
    // Free mode plays no level of its own: it borrows the nearest mission level's list, so a player who
    // has played no mission yet (level 0) or is past the last list still meets opponents.
    if (record.Mode() == PlayMode::Free && !lists->empty())
        level = std::clamp(level, 1, static_cast<int>(lists->size()));
    if (level < 1 || static_cast<std::size_t>(level) > lists->size()) {
        platform::log::warning(object().path(), ":FindclosestEnemy: ", listName,
                               " has no spawn list for level ", level, " (", lists->size(),
                               " lists); nothing is spawned");
        return nullptr;
    }
    return &(*lists)[static_cast<std::size_t>(level - 1)];
}

void FindclosestEnemy::onStart() {
    Enemies.clear();
    t = 0;
    timetoSpawn = waitTime;
    currentAliveEnemies = 0;
    // Zeroed before the list is looked up, so a level without a list leaves no total and no
    // templates, and the physics step returns at once.
    totalEnemies = 0;
    const LevelEnemies* list = levelList();
    if (!list) return;
    for (int index : list->enemyNum) {
        if (index < 0 || static_cast<std::size_t>(index) >= EnemiesForSpwan.size()) {
            platform::log::warning(object().path(), ":FindclosestEnemy: enemyNum ", index,
                                   " is outside EnemiesForSpwan (", EnemiesForSpwan.size(),
                                   " templates); that entry is skipped");
            continue;
        }
        // Repeated indices are kept and act as weights: {0, 0, 1} picks template 0 two times out
        // of three.
        Enemies.push_back(EnemiesForSpwan[static_cast<std::size_t>(index)]);
    }
    totalEnemies = list->totalEnemies;
    if (Enemies.empty() && totalEnemies > 0)
        platform::log::warning(object().path(),
                               ":FindclosestEnemy: the spawn list names no template; nothing is spawned");
}

void FindclosestEnemy::onPhysicsStep() {
    // The wait before the first robot starts once the level does.
    if (allEnemiesSpawned >= totalEnemies || Enemies.empty() || !opponentsEngage()) return;
    t += static_cast<float>(platform::Clock::physicsStep);
    if (t < timetoSpawn) return;
    const int pick = platform::Random::range(0, static_cast<int>(Enemies.size()));
    trySpawn(Enemies[static_cast<std::size_t>(pick)]);
}

// `radius` serves twice: it scales the random offset from this object and limits the search for
// the mesh point nearest to it. The clearances are measured from that mesh point, since that is
// where the opponent will stand. Any failed test ends the attempt without a second candidate.
std::optional<glm::vec3> FindclosestEnemy::freeSpawnPoint() {
    const glm::vec3 candidate = object().position() + insideUnitBall() * radius;
    platform::NavigationMesh* mesh = platform::NavigationMesh::find();
    if (!mesh) return std::nullopt;
    const std::optional<glm::vec3> point = mesh->nearestPoint(candidate, radius);
    if (!point) return std::nullopt;
    if (anyTaggedWithin(*point, clearOfOthers, "HitBox", "Enemy")) return std::nullopt;
    if (anyTaggedWithin(*point, clearOfBlockers, "NotSpawnArea", "Stone")) return std::nullopt;
    if (currentAliveEnemies >= maxEnemies) return std::nullopt;
    return point;
}

// Leaves the timer and the level's total to the physics step, so a direct call is held back only
// by the tests for a free point, which include `maxEnemies`. Both counters and the timer stay
// untouched on failure.
bool FindclosestEnemy::trySpawn(const platform::TemplateRef& what) {
    const std::optional<glm::vec3> point = freeSpawnPoint();
    if (!point) return false;
    ++currentAliveEnemies;
    ++allEnemiesSpawned;
    platform::Engine::current().instantiate(what, *point, glm::quat(1, 0, 0, 0));
    t = 0;
    return true;
}
