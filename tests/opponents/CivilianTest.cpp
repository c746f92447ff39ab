// Civilians in front of the avatar: the gesture on every entry of its hit box, a line of speech at most
// once in 5 s, the trigger sphere that grows to find it, and walking on once it has long gone.
#include "GunnerTestArena.h"

#include "opponents/CivillianAI.h"
#include "opponents/ExternalSoundManager.h"
#include "opponents/civilianMoveRadius.h"
#include "opponents/pedestrainWalk.h"
#include "platform/anim/AnimationController.h"
#include "platform/core/EventLog.h"
#include "platform/nav/NavigationAgent.h"
#include "platform/physics/SphereCollider.h"

#include <set>

namespace {

using platform::NavigationAgent;
using platform::SceneObject;

const std::set<std::string> gestures{"Waving", "Yelling", "Angry", "Crying"};
constexpr glm::vec3 far{60, 0, 0}, near{2, 0, 0};

class CivilianTest : public opponents_testing::ArenaTest {
  protected:
    // The avatar far off, the voices (unless left out) and a civilian at the origin walking toward a point.
    SceneObject& civilianScene(const std::string& look = "Civilian2", bool voices = true) {
        arena(avatar(far) + (voices ? R"(, {"name": "Voices", "template": "CivilianVoices"})" : "") +
              R"(, {"name": "Goal", "position": [0, 0, -40]})");
        SceneObject& person = spawn(look, {0, 0, 0});
        on<pedestrainWalk>(person).pointsToFollow = {&at("/Goal")};
        seconds(2.5); // its sphere has grown past the avatar's nearest place
        on<pedestrainWalk>(person).Move();
        frames(1);
        return person;
    }
    // The civilian voice lines said since the last call.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& e : engine().events().drain())
            if (e.value("kind", "") == "sound" && e.value("clip", "").rfind("voice_civilian", 0) == 0)
                out.push_back(e.value("clip", ""));
        return out;
    }
    void avatarTo(glm::vec3 p) {
        at("/Avatar").setPosition(p);
        frames(3);
    }
};

TEST_F(CivilianTest, TheAvatarComingCloseStopsItForGoodWithAGestureAndALineOfItsVoice) {
    struct Case {
        const char* look;
        const char* voice;
    };
    for (const Case& c :
         {Case{"Civilian1", "voice_civilian_male_"}, Case{"Civilian2", "voice_civilian_female_"}}) {
        SCOPED_TRACE(c.look);
        SceneObject& person = civilianScene(c.look);
        auto& agent = on<NavigationAgent>(person);
        ASSERT_FALSE(agent.isStopped());
        lines();
        avatarTo(near);
        EXPECT_FALSE(agent.enabled());
        EXPECT_FALSE(on<pedestrainWalk>(person).enabled());
        EXPECT_EQ(agent.speed(), 0);
        EXPECT_TRUE(gestures.count(on<platform::AnimationController>(person).state()))
            << on<platform::AnimationController>(person).state();
        const auto said = lines();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind(c.voice, 0), 0u) << said[0];
        const glm::vec3 stood = person.position();
        seconds(3);
        EXPECT_LT(glm::distance(person.position(), stood), 0.05f) << "it stays while the avatar is there";
        EXPECT_EQ(on<platform::AnimationController>(person).state(), "Idle") << "the gesture ends standing";
        engine_.reset();
    }
}

TEST_F(CivilianTest, ItReactsOnEveryEntryButSpeaksAtMostOnceInFiveSeconds) {
    SceneObject& person = civilianScene();
    auto& anim = on<platform::AnimationController>(person);
    lines();
    std::vector<double> spoke;
    int gesturesSeen = 0;
    // In for a second, out for a second: an entry about every 2 s for 16 s.
    const double t0 = engine().clock().time();
    for (int round = 0; round < 8; ++round) {
        avatarTo(near);
        if (gestures.count(anim.state())) ++gesturesSeen;
        if (!lines().empty()) spoke.push_back(engine().clock().time() - t0);
        seconds(1);
        avatarTo(far);
        seconds(1);
        anim.play("Idle"); // so the next entry's gesture is seen afresh
    }
    EXPECT_EQ(gesturesSeen, 8);
    ASSERT_EQ(spoke.size(), 3u) << "at 0, then the first entry 5 s or more later, and again";
    EXPECT_GE(spoke[1] - spoke[0], 5.0);
    EXPECT_LT(spoke[1] - spoke[0], 7.0);
    EXPECT_GE(spoke[2] - spoke[1], 5.0);
}

TEST_F(CivilianTest, ItWalksOnSlowly18SecondsAfterTheAvatarLeftUnlessItComesBack) {
    SceneObject& person = civilianScene();
    auto& agent = on<NavigationAgent>(person);
    avatarTo(near);
    avatarTo(far);
    EXPECT_EQ(agent.speed(), 0.6f);
    seconds(10);
    avatarTo(near); // back before it set off: the wait starts again when it leaves
    avatarTo(far);
    seconds(15);
    EXPECT_FALSE(agent.enabled());
    const glm::vec3 stood = person.position();
    seconds(4);
    EXPECT_TRUE(agent.enabled());
    EXPECT_TRUE(on<pedestrainWalk>(person).enabled());
    EXPECT_EQ(on<platform::AnimationController>(person).state(), "Walk");
    seconds(3);
    EXPECT_LT(person.position().z, stood.z - 1.0f) << "on toward its point";
    EXPECT_EQ(agent.speed(), 0.6f);
}

TEST_F(CivilianTest, WithoutVoicesItStillReactsAndSaysNothing) {
    SceneObject& person = civilianScene("Civilian1", false);
    lines();
    avatarTo(near);
    EXPECT_FALSE(on<NavigationAgent>(person).enabled());
    EXPECT_TRUE(lines().empty());
}

TEST_F(CivilianTest, TheVoicesPickOneOfTheFirstTwoLinesOfEachListAndSkipAShortList) {
    arena(R"({"name": "Voices", "template": "CivilianVoices"})");
    frames(1);
    auto& voices = on<ExternalSoundManager>(at("/Voices"));
    ASSERT_EQ(ExternalSoundManager::instance.get(), &voices);
    voices.CivillianMaleClips.push_back("voice_oye"); // a third line is never said
    lines();
    std::set<std::string> said;
    for (int i = 0; i < 60; ++i) {
        voices.PlayMaleCivillianSpeech();
        voices.PlayFemaleCivillianSpeech();
    }
    for (const std::string& l : lines())
        said.insert(l);
    EXPECT_EQ(said, (std::set<std::string>{"voice_civilian_male_1", "voice_civilian_male_2",
                                           "voice_civilian_female_1", "voice_civilian_female_2"}));
    voices.CivillianFemaleClips.resize(1);
    int female = 0;
    for (int i = 0; i < 40; ++i)
        voices.PlayFemaleCivillianSpeech();
    female = static_cast<int>(lines().size());
    EXPECT_GT(female, 0);
    EXPECT_LT(female, 40) << "a drawn line the list lacks is skipped";
}

TEST_F(CivilianTest, ItsTriggerGrowsByTenASecondFromOneSecondUntilItReachesItsRadius) {
    arena(R"({"name": "Grower", "components": [
                {"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.5}},
                {"type": "civilianMoveRadius", "fields": {"coli": "/Grower:SphereCollider", "radius": 25}}]})");
    auto& sphere = on<platform::SphereCollider>(at("/Grower"));
    std::vector<float> radii;
    for (int s = 0; s < 6; ++s) {
        seconds(1);
        radii.push_back(sphere.radius());
    }
    // Seen a moment after each whole second: grown at 1, 2 and 3 s, then it has passed 25 and stays.
    EXPECT_EQ(radii, (std::vector<float>{0.5f, 10.5f, 20.5f, 30.5f, 30.5f, 30.5f}));
}

} // namespace
