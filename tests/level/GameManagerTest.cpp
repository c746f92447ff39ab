/*
 * Runs the GamePlay scene's level controller through whole levels and checks what a player and the
 * stored record are left with. Table-driven tests cover completions, orders of competing endings
 * and next buttons, while single tests cover the timer, the time scale, powers and damaged
 * records. Many tests write a record under one engine, drop that engine and play under a new one,
 * so progress arrives through the store as after an earlier run. Endings take effect only after
 * simulated seconds, so the checks advance the clock first. Analytics labels are read from the
 * event log, which the ending tests empty just before the ending.
 */
#include "GameplayFixture.h"

#include "level/LevelTimeLimit.h"
#include "level/PlayMode.h"
#include "platform/core/Time.h"

#include <cstdio>

namespace {

// One completion: the record before it, the call that ends the level, and what must hold
// afterwards. Score starts from nothing, so the balance is also the amount paid.
struct Completion {
    const char* name;
    int mode;
    int level;
    // The campaign's unlock index before play. It rises to the level just completed only if it was
    // lower: level 3 takes 2 to 3 but leaves 7 alone.
    int unlockBefore;
    int dReward;
    void (GameManager::*complete)();
    // Seconds from the completion call until the panel appears: 3 for LevelCompleteTM, 2 for the
    // others.
    double wait;
    int balance;
    int unlockAfter;
    bool nextShown;
    const char* label; // the completion's analytics label, or "" for none
};

// Returns a reference, so the same helper seeds the index before play and reads it back
// afterwards. Any mode without a case of its own, Free included, falls to the Mission index.
int& unlockIndex(Preferences& r, int mode) {
    switch (mode) {
    case PlayMode::Story:
        return r._LevelUnlock;
    case PlayMode::LM:
        return r._LevelUnlockMissionLM;
    case PlayMode::TM:
        return r._LevelUnlockMissionTM;
    default:
        return r._LevelUnlockMission;
    }
}

class CompletionTest : public GameplayTest, public ::testing::WithParamInterface<Completion> {};

TEST_P(CompletionTest, PaysUnlocksAndShowsTheCompletePanel) {
    const Completion& c = GetParam();
    startEngine();
    // Saved and then followed by an engine reset, so that play starts from the stored index and
    // not from a value left in memory.
    unlockIndex(Preferences::Instance(), c.mode) = c.unlockBefore;
    Preferences::Instance().Save();
    engine_.reset();
    GameManager& gm = play(c.mode, c.level, c.dReward);
    // Drops whatever starting the level logged, so the labels read at the end belong to the
    // completion alone.
    engine_->events().drain();
    (gm.*c.complete)();
    // The two waits bracket the delay: with a wait of 2.0 the panel must be hidden at 1.9 seconds
    // and shown at 2.1.
    seconds(c.wait - 0.1);
    EXPECT_FALSE(at("/Canvas/LevelCompletePanel").activeSelf()) << "the panel waits for the delay";
    seconds(0.2);
    EXPECT_TRUE(at("/Canvas/LevelCompletePanel").activeSelf());
    EXPECT_FALSE(at("/Canvas/Hud").activeSelf());
    EXPECT_EQ(Preferences::Instance().Score(), c.balance);
    EXPECT_EQ(store().getInt("_score"), c.balance) << "stored at once";
    EXPECT_EQ(unlockIndex(Preferences::Instance(), c.mode), c.unlockAfter);
    EXPECT_EQ(at("/Canvas/LevelCompletePanel/Next").activeSelf(), c.nextShown);
    // The reward text stays at 100 even when the balance grows by 200. TM pays 500, so these two
    // texts are not checked for it.
    if (c.mode != PlayMode::TM) {
        EXPECT_EQ(textAt("/Canvas/LevelCompletePanel/Reward"), "100")
            << "the single reward, even when doubled";
        EXPECT_EQ(textAt("/Canvas/LevelCompletePanel/Balance"), std::to_string(c.balance));
    }
    const auto labels = analyticsLabels();
    // Tests the first character: an empty label means that no analytics event may appear, as in
    // the Story rows.
    if (*c.label)
        EXPECT_EQ(labels, std::vector<std::string>{c.label});
    else
        EXPECT_TRUE(labels.empty());
}

using G = GameManager;
// The rows cover a newest level, an old one, a doubled reward and level 25 in different campaigns.
// Level 25 still raises the index from 24 to 25 but hides Next, being the last. TmNeverDoubled
// passes the same doubling argument as MissionDoubled and still expects 500. The names become test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Campaigns, CompletionTest,
    ::testing::Values(
        Completion{"StoryNewest", PlayMode::Story, 1, 0, 0, &G::LevelComplete, 2.0, 100, 1, true, ""},
        Completion{"StoryOld", PlayMode::Story, 2, 5, 0, &G::LevelComplete, 2.0, 100, 5, true, ""},
        Completion{"MissionDoubled", PlayMode::Mission, 3, 2, 1, &G::LevelComplete, 2.0, 200, 3, true,
                   "Level Complete mode 1 3"},
        Completion{"MissionOld", PlayMode::Mission, 3, 7, 0, &G::LevelComplete, 2.0, 100, 7, true,
                   "Level Complete mode 1 3"},
        Completion{"LmDoubled", PlayMode::LM, 4, 3, 1, &G::LevelCompleteLM, 2.0, 200, 4, true,
                   "Level Complete mode 2 4"},
        Completion{"TmNeverDoubled", PlayMode::TM, 2, 1, 1, &G::LevelCompleteTM, 3.0, 500, 2, true,
                   "Level Complete mode 3 2"},
        Completion{"StoryLast", PlayMode::Story, 25, 24, 0, &G::LevelComplete, 2.0, 100, 25, false, ""},
        Completion{"MissionLast", PlayMode::Mission, 25, 24, 0, &G::LevelComplete, 2.0, 100, 25, false,
                   "Level Complete mode 1 25"},
        Completion{"LmLast", PlayMode::LM, 25, 24, 0, &G::LevelCompleteLM, 2.0, 100, 25, false,
                   "Level Complete mode 2 25"},
        Completion{"TmLast", PlayMode::TM, 25, 24, 0, &G::LevelCompleteTM, 3.0, 500, 25, false,
                   "Level Complete mode 3 25"}),
    [](const auto& info) { return std::string(info.param.name); });

class LevelEndTest : public GameplayTest {};

// A level ends once: whichever ending comes first, every later call of either kind is ignored.
struct Endings {
    const char* name;
    int mode;
    // Called in this order with one frame between them; the first alone decides the outcome.
    std::vector<void (GameManager::*)()> calls;
    bool completed; // else lost
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Endings.
// Failures then print the row's name instead of its raw bytes.
void PrintTo(const Endings& e, std::ostream* os) {
    *os << e.name;
}

class EndingsTest : public GameplayTest, public ::testing::WithParamInterface<Endings> {};

TEST_P(EndingsTest, OnlyTheFirstEndingHappens) {
    const Endings& e = GetParam();
    startEngine();
    // With index 1 and level 2 the level is the newest one, so a completion shows up as 2 and a
    // loss leaves 1.
    unlockIndex(Preferences::Instance(), e.mode) = 1;
    Preferences::Instance().Save();
    engine_.reset();
    GameManager& gm = play(e.mode, 2);
    engine_->events().drain();
    for (auto call : e.calls) {
        (gm.*call)();
        frames(1);
    }
    // Longer than the slowest ending, the 3 seconds of LevelCompleteTM, so a second panel would
    // have had time to appear.
    seconds(3.5);
    EXPECT_EQ(at("/Canvas/LevelCompletePanel").activeSelf(), e.completed);
    EXPECT_EQ(at("/Canvas/GameOverPanel").activeSelf(), !e.completed);
    EXPECT_EQ(gm.isLC, e.completed);
    EXPECT_EQ(gm.fail, !e.completed);
    const int paid = !e.completed ? 0 : e.mode == PlayMode::TM ? 500 : 100;
    EXPECT_EQ(Preferences::Instance().Score(), paid);
    EXPECT_EQ(unlockIndex(Preferences::Instance(), e.mode), e.completed ? 2 : 1);
    // "lvl" becomes 1 only for a completed Mission level; losses and the LM and TM campaigns leave
    // it at 0.
    EXPECT_EQ(store().getInt("lvl"), e.completed && e.mode == PlayMode::Mission ? 1 : 0);
    const auto labels = analyticsLabels();
    EXPECT_EQ(labels.size(), 1u) << "one ending, one label";
    if (!e.completed) {
        EXPECT_EQ(labels, std::vector<std::string>{"Level Failed  2"});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, EndingsTest,
    ::testing::Values(
        Endings{"GameOverThenComplete", PlayMode::Mission, {&G::GameOver, &G::LevelComplete}, false},
        Endings{"GameOverThenCompleteLM", PlayMode::LM, {&G::GameOver, &G::LevelCompleteLM}, false},
        Endings{"GameOverThenCompleteTM", PlayMode::TM, {&G::GameOver, &G::LevelCompleteTM}, false},
        Endings{"CompleteThenGameOver", PlayMode::Mission, {&G::LevelComplete, &G::GameOver}, true},
        Endings{"CompleteLMThenGameOver", PlayMode::LM, {&G::LevelCompleteLM, &G::GameOver}, true},
        Endings{"CompleteTMThenGameOver", PlayMode::TM, {&G::LevelCompleteTM, &G::GameOver}, true},
        Endings{"EveryCompletionTwice",
                PlayMode::Mission,
                {&G::LevelComplete, &G::LevelComplete, &G::LevelCompleteLM, &G::LevelCompleteTM},
                true},
        Endings{"GameOverTwice", PlayMode::Mission, {&G::GameOver, &G::GameOver}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelEndTest, AGameOverDuringTheCompletionDelayChangesNothing) {
    GameManager& gm = play(PlayMode::Mission, 2);
    gm.LevelComplete();
    // Halfway through the 2-second delay: the level is already won, but its panel is not up yet.
    seconds(1);
    gm.GameOver(); // the avatar dies while the complete panel is still on its way
    gm.DamagingCar(5);
    seconds(3);
    EXPECT_TRUE(at("/Canvas/LevelCompletePanel").activeSelf());
    EXPECT_FALSE(at("/Canvas/GameOverPanel").activeSelf());
    EXPECT_FALSE(at("/Canvas/Wait").activeSelf()) << "the game-over panel's wait image stays hidden";
    EXPECT_EQ(Preferences::Instance().Score(), 100);
}

TEST_F(LevelEndTest, TheGameOverLabelCarriesTheMissionLevelInEveryMode) {
    for (int mode : {PlayMode::Story, PlayMode::Mission, PlayMode::TM, PlayMode::Free, PlayMode::LM}) {
        engine_.reset();
        GameManager& gm = play(mode, 4);
        // Set after play began at level 4, so that a 7 in the label can only have come from the
        // mission level.
        Preferences::Instance().SetLevelMission(7);
        engine_->events().drain();
        gm.GameOver();
        // Checks at 1.9 and 2.1 seconds bracket the game-over panel's 2-second delay.
        seconds(1.9);
        EXPECT_FALSE(at("/Canvas/GameOverPanel").activeSelf());
        seconds(0.2);
        EXPECT_TRUE(at("/Canvas/GameOverPanel").activeSelf()) << mode;
        EXPECT_EQ(textAt("/Canvas/GameOverPanel/Reward"), "0");
        EXPECT_TRUE(at("/Canvas/Wait").activeSelf());
        EXPECT_EQ(analyticsLabels(), std::vector<std::string>{"Level Failed  7"}) << mode;
        EXPECT_EQ(Preferences::Instance().Score(), 0) << "a game over pays nothing";
    }
}

TEST_F(LevelEndTest, TheTimerIdlesAtZeroCountsDownAndStopsForGoodOnCompletion) {
    GameManager& gm = play(PlayMode::Mission, 1);
    startLevel();
    seconds(2);
    EXPECT_EQ(gm.m_leftTime, 0.0f);
    EXPECT_FALSE(gm.fail);

    // The half second keeps the result clear of a whole-second edge: 65.5 less 1 is about 64.5,
    // shown as 01:04 and returned as 64.
    gm.m_leftTime = 65.5f;
    seconds(1);
    EXPECT_EQ(textAt("/Canvas/Hud/TimeBadge/Timer"), "01:04");
    EXPECT_EQ(gm.GetInitialTime(), 64);
    gm.LevelComplete();
    const float left = gm.m_leftTime;
    // Longer than the roughly 64.5 seconds left, so a timer still running would have reached zero
    // and failed the level.
    seconds(70);
    EXPECT_EQ(gm.m_leftTime, left);
    EXPECT_FALSE(gm.fail);
}

TEST_F(LevelEndTest, ATimedMissionLevelShowsItsLimitUntilStartAndThenCountsItDown) {
    // Mission level 2 has a limit of its own: the badge shows it while the briefing waits.
    GameManager& gm = play(PlayMode::Mission, 2);
    // Read from the scene, so the limit can be retuned without touching this test. It must stay
    // above 60 seconds for the assertion below.
    const float limit = at("/Levels/Mission/Mission2").getComponent<LevelTimeLimit>()->seconds;
    ASSERT_GT(limit, 60.0f);
    seconds(3);
    EXPECT_EQ(gm.m_leftTime, limit);
    EXPECT_TRUE(at("/Canvas/Hud/TimeBadge").activeSelf());
    char shown[16];
    // Whole minutes and remaining seconds, both padded to two digits: a limit of 90 would read
    // 01:30.
    std::snprintf(shown, sizeof shown, "%02d:%02d", int(limit) / 60, int(limit) % 60);
    EXPECT_EQ(textAt("/Canvas/Hud/TimeBadge/Timer"), shown);
    startLevel();
    seconds(2);
    EXPECT_NEAR(gm.m_leftTime, limit - 2, 0.05);
    gm.m_leftTime = 0.2f;
    seconds(0.5);
    EXPECT_TRUE(gm.fail);
}

TEST_F(LevelEndTest, ALevelsLimitLeavesATimerAlreadyRunningAlone) {
    startEngine();
    Preferences::Instance().SetMode(PlayMode::Mission);
    Preferences::Instance().SetLevelMission(2);
    // No frame runs between this load and the write to the timer, so the 120 is in place before
    // the level applies its own limit.
    engine_->loadSceneNow("GamePlay");
    // A rewarded video's two minutes, paid before the level's own limit is read.
    GameManager::instance.get()->m_leftTime = 120.0f;
    frames(2);
    EXPECT_EQ(GameManager::instance.get()->m_leftTime, 120.0f);
}

TEST_F(LevelEndTest, TheTimerRunningOutIsAGameOverAndARewardedVideoSetsItTo120) {
    GameManager& gm = play(PlayMode::Mission, 1);
    startLevel();
    gm.m_leftTime = 0.5f;
    // The video sets the time and does not add to it: 0.5 becomes exactly 120, not 120.5.
    gm.onRewardedVideoCompleted();
    EXPECT_EQ(gm.m_leftTime, 120.0f);
    gm.m_leftTime = 0.5f;
    seconds(0.6);
    EXPECT_TRUE(gm.fail);
}

TEST_F(LevelEndTest, PauseSettingsAndResumeSetTheTimeScale) {
    GameManager& gm = play(PlayMode::Mission, 1);
    gm.BtnPause();
    EXPECT_EQ(platform::Time::scale(), 0.0);
    EXPECT_TRUE(at("/Canvas/PausePanel").activeSelf());
    EXPECT_FALSE(at("/Canvas/Hud").activeSelf());
    gm.BtnResume();
    EXPECT_EQ(platform::Time::scale(), 1.0);
    EXPECT_FALSE(at("/Canvas/PausePanel").activeSelf());
    gm.SettingBtn();
    // Settings slow the game to a tenth where pause stops it altogether; choosing Arrows closes
    // the panel and restores full speed.
    EXPECT_DOUBLE_EQ(platform::Time::scale(), 0.1);
    EXPECT_TRUE(at("/Canvas/SettingsPanel").activeSelf());
    gm.Arrows();
    EXPECT_EQ(platform::Time::scale(), 1.0);
    EXPECT_FALSE(at("/Canvas/SettingsPanel").activeSelf());
}

struct Leave {
    int mode;
    void (GameManager::*press)();
    int levelAfter; // of the mode's own campaign, which started at 5
    // The stored "SliderPref" afterwards, which is 1 only when NextBtn is pressed in Mission.
    int sliderAfter;
};

class LeaveTest : public GameplayTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeaveTest, NextButtonsAdvanceOnlyTheirCampaignsAndLoadTheLoadingScene) {
    const Leave& l = GetParam();
    GameManager& gm = play(l.mode, 5);
    (gm.*l.press)();
    Preferences& r = Preferences::Instance();
    const int level = l.mode == PlayMode::Story ? r.Level()
                      : l.mode == PlayMode::LM  ? r.LevelMissionLM()
                      : l.mode == PlayMode::TM  ? r.LevelMissionTM()
                                                : r.LevelMission();
    EXPECT_EQ(level, l.levelAfter);
    EXPECT_EQ(store().getInt("SliderPref"), l.sliderAfter);
    EXPECT_TRUE(at("/Canvas/Wait").activeSelf());
    // The button only requests the scene; the change happens during the next frame.
    frames(1);
    EXPECT_EQ(engine_->sceneName(), "Loading");
}

// Story advances from 5 to 6 only with NextBtnLM and Mission only with NextBtn, while LM and TM
// advance with either.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LeaveTest,
    ::testing::Values(Leave{PlayMode::Story, &G::NextBtn, 5, 0}, Leave{PlayMode::Story, &G::NextBtnLM, 6, 0},
                      Leave{PlayMode::Mission, &G::NextBtn, 6, 1},
                      Leave{PlayMode::Mission, &G::NextBtnLM, 5, 0}, Leave{PlayMode::LM, &G::NextBtn, 6, 0},
                      Leave{PlayMode::LM, &G::NextBtnLM, 6, 0}, Leave{PlayMode::TM, &G::NextBtn, 6, 0},
                      Leave{PlayMode::TM, &G::NextBtnLM, 6, 0}));

class PowerTest : public GameplayTest {};

TEST_F(PowerTest, MissionLevelsEarnPowersWithANoticeOnceAndLaterLevelsRestoreThem) {
    GameManager& gm = play(PlayMode::Mission, 9);
    gm.StartGame();
    EXPECT_TRUE(at("/Canvas/Hud/RobotControls/Powers/Robot3").activeSelf());
    EXPECT_TRUE(at("/Canvas/Hud/CarControls/Boosts/Powers/Car0").activeSelf());
    EXPECT_TRUE(at("/Canvas/Hud/PowerNotices/Notice6").activeSelf());
    EXPECT_FALSE(at("/Canvas/Hud/PowerNotices/Notice0").activeSelf()) << "level 1's notice only on level 1";
    // Reaching level 9 stores the flags of all the powers at once, not just the latest one.
    for (const char* flag : {"c", "c1", "c2", "c3", "c4", "c5", "c6", "c7"})
        EXPECT_EQ(store().getInt(flag), 1) << flag;
    EXPECT_EQ(store().getInt("PI"), 0);

    // Another campaign shows the earned buttons without notices.
    engine_.reset();
    GameManager& lm = play(PlayMode::LM, 1);
    lm.StartGame();
    EXPECT_TRUE(at("/Canvas/Hud/RobotControls/Powers/Robot3").activeSelf());
    // This is level 1 of another campaign, so the buttons come from the stored flags and not from
    // the level being played.
    EXPECT_TRUE(at("/Canvas/Hud/DeerControls/Powers/Deer1").activeSelf());
    EXPECT_FALSE(at("/Canvas/Hud/PowerNotices/Notice6").activeSelf());
    EXPECT_FALSE(at("/Canvas/Hud/PowerNotices/Background").activeSelf());
}

TEST_F(PowerTest, OutOfRangeRecordValuesNeverCrash) {
    startEngine();
    // Written straight to the store and followed by a restart, so the values are met while
    // loading, as a damaged record would be.
    store().setInt("c5", 7);
    store().setInt("_Mode", 7);
    store().setInt("_LevelMission", 1000);
    store().setInt("_score", -40);
    engine_.reset();
    startEngine();
    engine_->loadSceneNow("GamePlay");
    frames(2);
    GameManager& gm = *GameManager::instance.get();
    gm.StartGame();
    EXPECT_TRUE(at("/Canvas/Hud/RobotControls/Powers/Robot3").activeSelf()) << "a flag of 7 counts as set";
    gm.LevelComplete();
    seconds(2.1);
    // The negative balance is kept and paid into: -40 plus 100 is 60.
    EXPECT_EQ(Preferences::Instance().Score(), 60);
    // Starting a level must also cope with an empty list of power buttons.
    gm.robotpowers.clear();
    EXPECT_NO_THROW(gm.StartGame());
}

} // namespace
