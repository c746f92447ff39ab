// The level's destructible targets as their templates make them: a hit that kills each breaks the parts a
// player should see break.
#include "../level/GameplayFixture.h"

#include "level/PlayMode.h"
#include "opponents/DamageManager.h"
#include "platform/core/DamagePack.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/shatter/MeshShatter.h"

#include <glm/gtc/quaternion.hpp>

namespace {

struct TargetCase {
    const char* name;
    const char* tag;
    std::vector<const char*> broken; // children whose models break
    bool removed;                    // gone a little after its death
};

void PrintTo(const TargetCase& c, std::ostream* out) {
    *out << c.name;
}

const TargetCase targetCases[] = {
    {"SniperPost", "sniper", {"Legs", "Platform", "Gunner"}, true},
    {"EnemyRobotStanding", "Enemy", {"Body"}, true},
    {"AnimalCage", "cage", {"Cage"}, false}, // its animals are not free yet: it stays to be broken again
    {"Jeep", "jeep", {"Body"}, true},
};

class TargetTemplate : public GameplayTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetTemplate, DiesIntoTheFragmentsOfItsModels) {
    const TargetCase& c = GetParam();
    play(PlayMode::Story, 1);
    auto& shatterer = engine_->createObject("Shatterer").addComponent<platform::MeshShatter>();
    shatterer.maxFragments = 500;
    platform::SceneObject* made = engine_->instantiate({c.name}, {60, 0, 60}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(made);
    frames(1);
    EXPECT_EQ(made->tag(), c.tag);
    auto* dm = made->getComponent<DamageManager>();
    ASSERT_TRUE(dm);
    EXPECT_GT(dm->HP, 0);
    // Its root collider is what projectiles and kicks meet.
    EXPECT_FALSE(platform::Physics::overlapSphere(made->position() + glm::vec3(0, 1, 0), 0.2f).empty());

    std::size_t parts = 0;
    for (const char* child : c.broken) {
        const std::string& model = made->findChild(child)->getComponent<platform::MeshRenderer>()->mesh;
        parts += platform::RenderWorld::current().model(model)->parts.size();
    }
    const platform::ObjectRef ref(made);
    made->sendMessage("ApplyDamage", platform::FieldTraits<platform::DamagePack>::get({dm->HP, {}}));

    EXPECT_EQ(shatterer.fragments(), static_cast<int>(parts));
    for (const char* child : c.broken)
        EXPECT_FALSE(made->findChild(child)->getComponent<platform::MeshRenderer>()->enabled()) << child;
    seconds(2.2);
    EXPECT_EQ(!ref, c.removed);
}

INSTANTIATE_TEST_SUITE_P(Templates, TargetTemplate, ::testing::ValuesIn(targetCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
