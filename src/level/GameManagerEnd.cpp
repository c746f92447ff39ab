// The two ends of a level: game over, and the three completions with their rewards and unlocks.
#include "level/GameManager.h"

#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Balances.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

namespace {
platform::PreferencesStore& store() {
    return platform::Engine::current().store();
}
void progression(const std::string& label) {
    platform::Engine::current().analytics().progression("start", label);
}
} // namespace

void GameManager::GameOver() {
    if (fail) return;
    fail = true;
    startSequence(WaitGameOver());
    bannerHide();
}

platform::Sequence GameManager::WaitGameOver() {
    levelEnding();
    co_await platform::waitSeconds(failDelay);
    setShown(dailGamePlay, false);
    setShown(dailGameOver, true);
    setText(failrewardTx, "0");
    setText(totConis, std::to_string(Preferences::Instance().Score()));
    showOpaque(pnWait);
    progression("Level Failed  " + std::to_string(Preferences::Instance().LevelMission()));
}

// A completion already under way ignores the next; isLC also stops the timer.
void GameManager::beginCompletion(platform::Sequence (GameManager::*routine)()) {
    if (isLC) return;
    isLC = true;
    startSequence((this->*routine)());
    bannerHide();
}

void GameManager::LevelComplete() {
    beginCompletion(&GameManager::WaitLevelComplete);
}
void GameManager::LevelCompleteLM() {
    beginCompletion(&GameManager::WaitLevelCompleteLM);
}
void GameManager::LevelCompleteTM() {
    beginCompletion(&GameManager::WaitLevelCompleteTM);
}

void GameManager::levelEnding() {
    store().setInt(PreferenceKeys::FeetParticlesShown, 0);
    setControllerSound(false);
}

void GameManager::payReward() {
    const bool doubled = store().getInt(PreferenceKeys::DoubleReward) == 1;
    const int paid = doubled ? Balances::raised(RewardCash, RewardCash) : RewardCash;
    const int balance = Balances::earn(Currency::Coins, paid);
    setText(LevelRTxt, std::to_string(RewardCash)); // the single reward, even when doubled
    setText(TotalCoinsTxt, std::to_string(balance));
}

void GameManager::finishCompletion(int finishedLevel) {
    if (finishedLevel == lastLevelWithNext) setShown(nextBtn, false);
    setShown(dailGamePlay, false);
    setShown(dialLevelComplete, true);
}

platform::Sequence GameManager::WaitLevelComplete() {
    levelEnding();
    co_await platform::waitSeconds(completeDelay);
    payReward();
    Preferences& record = Preferences::Instance();
    int finished = 0;
    if (record.Mode() == PlayMode::Story) {
        if (record.UnlockLevel() < record.Level())
            record.SetUnlockLevel(Balances::raised(record.UnlockLevel()));
        finished = record.Level();
    } else if (record.Mode() == PlayMode::Mission) {
        progression("Level Complete mode 1 " + std::to_string(record.LevelMission()));
        if (record.LevelMissionUnlock() < record.LevelMission())
            record.SetLevelMissionUnlock(Balances::raised(record.LevelMissionUnlock()));
        finished = record.LevelMission();
    }
    finishCompletion(finished);
    Balances::raiseStored(PreferenceKeys::StoryCounter);
}

platform::Sequence GameManager::WaitLevelCompleteLM() {
    levelEnding();
    co_await platform::waitSeconds(completeDelay);
    payReward();
    Preferences& record = Preferences::Instance();
    int finished = 0;
    if (record.Mode() == PlayMode::LM) {
        progression("Level Complete mode 2 " + std::to_string(record.LevelMissionLM()));
        if (record.LevelMissionUnlockLM() < record.LevelMissionLM())
            record.SetLevelMissionUnlockLM(Balances::raised(record.LevelMissionUnlockLM()));
        finished = record.LevelMissionLM();
    } else if (record.Mode() == PlayMode::Mission) {
        if (record.LevelMissionUnlock() < record.LevelMission())
            record.SetLevelMissionUnlock(Balances::raised(record.LevelMissionUnlock()));
        finished = record.LevelMission();
    }
    finishCompletion(finished);
}

platform::Sequence GameManager::WaitLevelCompleteTM() {
    levelEnding();
    co_await platform::waitSeconds(3.0);
    Preferences& record = Preferences::Instance();
    int finished = 0;
    if (record.Mode() == PlayMode::TM) {
        progression("Level Complete mode 3 " + std::to_string(record.LevelMissionTM()));
        if (record.LevelMissionUnlockTM() < record.LevelMissionTM())
            record.SetLevelMissionUnlockTM(Balances::raised(record.LevelMissionUnlockTM()));
        finished = record.LevelMissionTM();
    }
    finishCompletion(finished);
    Balances::earn(Currency::Coins, 500); // never doubled
}
