/*
 * Checks the counters behind the target text: kills, mission scores and offer missions, and how
 * reaching a total completes a level. Tests call GameManager directly, then read the HUD text, its
 * public flags and the stored record. load() stops before the first frame, so a test may still
 * edit the scene's data; the first frames(1) lets the scene run with it. The timer reward and the
 * spawner switches are checked the same way.
 */
#include "GameplayFixture.h"

#include "avatar/FindclosestEnemy.h"
#include "level/PlayMode.h"
#include "platform/services/AdMediation.h"

namespace {

class CountersTest : public GameplayTest {
protected:
    // Loads the play scene without running a frame, so a test can adjust the scene's data first.
    GameManager& load(int mode, int level) {
        startEngine();
        Preferences& r = Preferences::Instance();
        // The record has to be complete before the scene loads. All four campaigns get the same
        // level, so the chosen mode finds it whichever level value it reads.
        r.SetMode(mode);
        r.SetLevel(level);
        r.SetLevelMission(level);
        r.SetLevelMissionLM(level);
        r.SetLevelMissionTM(level);
        engine_->loadSceneNow("GamePlay");
        return *GameManager::instance.get();
    }
    std::string target() { return textAt("/Canvas/Hud/TargetBadge/Target"); }
};

// The total shown before the first kill can differ from the one shown after it: level 6 goes from
// 5 to 6, while level 1 keeps 3.
struct LmCase {
    int level;
    const char* atStart;
    const char* afterFirstKill;
};
class LmTableTest : public CountersTest, public ::testing::WithParamInterface<LmCase> {};

TEST_P(LmTableTest, TheShownTotalSwitchesToTheKillCountWithTheFirstKill) {
    GameManager& gm = load(PlayMode::LM, GetParam().level);
    // Pads the list to the highest level tested, 16, with copies of the first record. The list
    // must not be empty, because front() needs an element.
    gm.MissionObj.resize(16, gm.MissionObj.front()); // every LM level borrows a mission record
    frames(1);
    startFromRevealPanel();
    EXPECT_EQ(target(), GetParam().atStart);
    gm.KillEnemies();
    EXPECT_EQ(target(), GetParam().afterFirstKill);
}

INSTANTIATE_TEST_SUITE_P(Levels, LmTableTest,
                         ::testing::Values(LmCase{1, "Target 0 / 3", "Target 1 / 3"},
                                           LmCase{6, "Target 0 / 5", "Target 1 / 6"},
                                           LmCase{10, "Target 0 / 9", "Target 1 / 10"},
                                           LmCase{16, "Target 0 / 18", "Target 1 / 18"}));

// Level 1 needs three kills, the total its target text shows, so two leave the level open and the
// third completes it.
TEST_F(CountersTest, AnLmLevelIsWonOnItsKillCount) {
    GameManager& gm = load(PlayMode::LM, 1);
    frames(1);
    gm.KillEnemies();
    gm.KillEnemies();
    EXPECT_FALSE(gm.isLC);
    gm.KillEnemies();
    EXPECT_TRUE(gm.isLC);
}

TEST_F(CountersTest, OneLargeMissionRewardOvershootsTheTargetAndCompletes) {
    GameManager& gm = load(PlayMode::Mission, 1);
    frames(1);
    const int goal = gm.MissionObj[0].ScoreToAchive;
    EXPECT_EQ(target(), "Target 0 / " + std::to_string(goal));
    // Integer division keeps this first reward below a positive goal. With a goal of 30 the two
    // rewards are 10 and 30, and the text ends as "Target 40 / 30": the sum is not capped.
    gm.TargetFun(goal / 3);
    EXPECT_FALSE(gm.isLC);
    gm.TargetFun(goal);
    EXPECT_EQ(target(), "Target " + std::to_string(goal / 3 + goal) + " / " + std::to_string(goal));
    EXPECT_TRUE(gm.isLC);
}

TEST_F(CountersTest, ATmLevelCompletesOnceThoughOpponentsDieAfterTheTarget) {
    GameManager& gm = load(PlayMode::TM, 1);
    frames(1);
    startFromPanel();
    const int goal = gm.MissionObjTM[0].ScoreToAchive;
    // The first call already reaches the goal; the other three only raise the shown sum. A
    // completion per call would pay 2000 instead of 500.
    for (int i = 0; i < 4; ++i) gm.scoreCountTM(goal);
    EXPECT_EQ(target(), "Target " + std::to_string(4 * goal) + " / " + std::to_string(goal));
    // Runs past the 3 second delay of a TM completion before the payout and the unlock are read.
    seconds(3.2);
    EXPECT_EQ(Preferences::Instance().Score(), 500);
    EXPECT_EQ(store().getInt("_LevelUnlockMissionTM"), 1);
}

TEST_F(CountersTest, StoryLevelsCompleteOnTheLastKillAndAtOnceWithATotalOfZero) {
    GameManager& gm = load(PlayMode::Story, 1);
    frames(1);
    const int kills = gm.simpleObj[0].KillEnemies;
    const std::string of = " / " + std::to_string(kills);
    EXPECT_EQ(target(), "0" + of);
    // Starts at 1 to stop one kill short: a total of 8 gets seven calls and shows "7 / 8".
    for (int i = 1; i < kills; ++i) gm.KillEnemiesWithoutRescue();
    EXPECT_EQ(target(), std::to_string(kills - 1) + of);
    EXPECT_FALSE(gm.isLC);
    gm.KillEnemiesWithoutRescue();
    EXPECT_TRUE(gm.isLC);

    // Ends the first engine before load() builds the next, since startEngine() constructs the new
    // one before its assignment would destroy the old. gm must not be used from here on.
    engine_.reset();
    GameManager& empty = load(PlayMode::Story, 1);
    empty.simpleObj[0].KillEnemies = 0;
    frames(1);
    empty.KillEnemiesWithoutRescue();
    EXPECT_TRUE(empty.isLC);
}

TEST_F(CountersTest, KillEnemiesCountsWithTheModesPrefixAndFreesTheAnimals) {
    GameManager& gm = load(PlayMode::Free, 1);
    frames(1);
    gm.SetTargetEnemies(2, 0, 0, 30);
    EXPECT_EQ(gm.m_leftTime, 30.0f);
    gm.KillEnemies();
    EXPECT_EQ(target(), "Robots          1 / 2");
    EXPECT_FALSE(gm.freeAnimals);
    gm.KillEnemies();
    // One kill more than the total of 2: killEnemise has to stay at 2.
    gm.KillEnemies();
    EXPECT_EQ(gm.killEnemise, 2);
    EXPECT_TRUE(gm.freeAnimals);
}

struct TierCase {
    const char* selector;
    int tier;
};
class TierTest : public CountersTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(TierTest, AnOfferMissionOfTierTNeedsTPlusTwoKillsThenShowsItsPanelAfterThreeRealSeconds) {
    GameManager& gm = load(PlayMode::Free, 1);
    // The test supplies its own panel, hidden at first, so that its activation can be observed.
    gm.missioncomplete = &engine_->createObject("SuccessPanel");
    gm.missioncomplete->setActive(false);
    frames(1);
    // The tier has to be stored under its selector key before setTargetForDeerCollision() sets up
    // the mission.
    store().setInt(GetParam().selector, GetParam().tier);
    gm.setTargetForDeerCollision();
    EXPECT_EQ(target(), "Target 0 / " + std::to_string(GetParam().tier + 2));
    // Stops one kill short. Tier 5 has a target of 7, so six kills are counted here and the
    // seventh comes after the wait.
    for (int i = 0; i < GetParam().tier + 1; ++i) gm.freemodeScoreCount();
    engine_->clock().setScale(0);
    // Longer than the three second delay, so a panel started too early would be showing by now.
    seconds(4);
    EXPECT_FALSE(gm.missioncomplete->activeSelf());
    gm.freemodeScoreCount();
    seconds(2.9);
    EXPECT_FALSE(gm.missioncomplete->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(gm.missioncomplete->activeSelf()) << "real time: the panel comes at time scale 0 too";
}

INSTANTIATE_TEST_SUITE_P(Tiers, TierTest, ::testing::Values(TierCase{"DM", 1}, TierCase{"RM", 5}, TierCase{"CM", 3}));

TEST_F(CountersTest, AnyCompletedRewardedVideoSetsTheTimerTo120) {
    GameManager& gm = load(PlayMode::Mission, 1);
    frames(1);
    gm.m_leftTime = 10;
    seconds(1); // the video asked for at start-up is ready half a second later
    auto& ads = engine_->require<platform::AdMediation>();
    ASSERT_TRUE(ads.isRewardedReady(0));
    ads.showRewarded(0); // shown for some other reward
    ads.finishShown();
    frames(1);
    EXPECT_EQ(gm.m_leftTime, 120.0f);
    EXPECT_TRUE(at("/Canvas/Hud/TimeBadge").activeSelf());
}

TEST_F(CountersTest, SpawnersOfAllThreeFormsSwitchTogether) {
    GameManager& gm = load(PlayMode::Free, 1);
    frames(1);
    gm.EnablespawnerScript();
    // Each form carries its own FindclosestEnemy, so one call has to reach three separate objects.
    for (const char* form : {"/Player", "/deerPlayer", "/carPlayer"})
        EXPECT_TRUE(at(form).getComponent<FindclosestEnemy>()->enabled()) << form;
    gm.DisablespawnerScript();
    EXPECT_FALSE(at("/Player").getComponent<FindclosestEnemy>()->enabled());
}

} // namespace
