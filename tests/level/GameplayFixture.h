#pragma once
// The game's own "GamePlay" scene over a fresh data folder, with the progress record set up first.
#include "../platform/core/EngineFixture.h"
#include "app/StandardServices.h"

#include "level/GameManager.h"
#include "opponents/RobotAi.h"
#include "platform/core/EventLog.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

class GameplayTest : public ::testing::Test {
  protected:
    void TearDown() override { engine_.reset(); }

    platform::Engine& startEngine() {
        platform::EngineOptions options;
        options.contentDir = STAGSHIFT_SOURCE_CONTENT_DIR;
        options.dataDir = data_.path();
        app::addStandardServices(options);
        engine_ = std::make_unique<platform::Engine>(options);
        return *engine_;
    }
    // The record a level screen leaves: play mode `mode`, and `level` as the level of every campaign.
    static void writeRecord(int mode, int level) {
        Preferences& record = Preferences::Instance();
        record.SetMode(mode);
        record.SetLevel(level);
        record.SetLevelMission(level);
        record.SetLevelMissionLM(level);
        record.SetLevelMissionTM(level);
    }
    // Plays mode `mode` at level `level` of its campaign; the record is written before the scene loads.
    GameManager& play(int mode, int level, int dReward = 0) {
        startEngine();
        writeRecord(mode, level);
        store().setInt("dReward", dReward);
        engine_->loadSceneNow("GamePlay");
        frames(1);
        closeStoryCard();
        startFromPanel();
        startFromRevealPanel();
        return *GameManager::instance.get();
    }
    // The mode's story card comes first: its OK brings on the level-start panel, the reveal panel or the
    // briefing.
    void closeStoryCard() {
        for (const char* ok : {"/Canvas/StoryPanels/Common/Ok", "/Canvas/StoryPanels/TM/Ok"})
            if (platform::SceneObject* button = engine_->findPath(ok);
                button && button->activeInHierarchy()) {
                button->getComponent<platform::Button>()->tap();
                frames(1);
            }
    }
    // Mission 1 in play with nobody to shoot back: its gunner, its sniper post and the spawner are off, and
    // its standing robots wait to be shot.
    void playUnopposedMissionOne() {
        play(1, 1);
        at("/Levels/Mission/Mission1/EnemyGunner1").setActive(false);
        at("/Levels/Mission/Mission1/SniperPost1").setActive(false);
        // The sentries stay, to be shot at, but hold their fire and their post.
        for (const char* sentry :
             {"/Levels/Mission/Mission1/EnemyRobotStanding1", "/Levels/Mission/Mission1/EnemyRobotStanding2"})
            at(sentry).getComponent<RobotAi>()->setEnabled(false);
        GameManager::instance.get()->DisablespawnerScript();
        startLevel();
        frames(1);
    }
    // Presses the briefing's Start and taps away the power notices it brings: from here on the level is in
    // play, and its opponents fight.
    void startLevel() {
        if (platform::SceneObject* start = engine_->findPath("/Canvas/Hud/Start");
            start && start->activeInHierarchy())
            start->getComponent<platform::Button>()->tap();
        else if (GameManager* gm = GameManager::instance.get())
            gm->StartGame();
        frames(1);
        if (platform::SceneObject* notice = engine_->findPath("/Canvas/Hud/PowerNotices/Background");
            notice && notice->activeInHierarchy()) {
            notice->getComponent<platform::Button>()->tap();
            frames(1);
        }
    }
    // Free mode and the TM campaign wait behind the level-start panel until the player presses Play.
    void startFromPanel() {
        closeStoryCard();
        platform::SceneObject* panel = engine_->findPath("/Canvas/LevelStartPanel");
        if (!panel || !panel->activeInHierarchy()) return;
        at("/Canvas/LevelStartPanel/Play").getComponent<platform::Button>()->tap();
        frames(1);
    }
    // LM levels wait behind their enemy reveal panel, whose buttons show 2.8 s (real time) after it.
    void startFromRevealPanel() {
        closeStoryCard();
        platform::SceneObject* holder = engine_->findPath("/Canvas/StoryPanels/LM");
        if (!holder || !holder->activeInHierarchy()) return;
        seconds(3);
        for (const char* ok :
             {"/Canvas/StoryPanels/LM/P1/Ok", "/Canvas/StoryPanels/LM/P2/Ok", "/Canvas/StoryPanels/LM/P3/Ok"})
            if (platform::SceneObject* button = engine_->findPath(ok);
                button && button->activeInHierarchy()) {
                button->getComponent<platform::Button>()->tap();
                frames(1);
                return;
            }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->frame(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    platform::PreferencesStore& store() { return engine_->require<platform::PreferencesStore>(); }
    platform::SceneObject& at(const char* path) {
        platform::SceneObject* o = engine_->findPath(path);
        if (!o) throw std::runtime_error(std::string("no object at ") + path);
        return *o;
    }
    std::string textAt(const char* path) { return at(path).getComponent<platform::Text>()->text; }
    std::vector<std::string> analyticsLabels() {
        std::vector<std::string> out;
        for (const auto& e : engine_->events().drain())
            if (e["kind"] == "analytics") out.push_back(e["label"].get<std::string>());
        return out;
    }

    testing_support::TempFolder data_;
    std::unique_ptr<platform::Engine> engine_;
};
