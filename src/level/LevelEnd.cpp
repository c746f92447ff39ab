/*
 * Ends a level in two stages: first the ending is claimed, a sequence is started on the controller
 * and the banner is hidden; after a delay the sequence updates the texts and swaps the panels. All
 * four endings pass through begin(), so the first to arrive shuts out the rest. The completion
 * sequences share their opening and panel steps but differ in pay and in which campaign's unlock
 * they raise. Preferences and Balances hold what outlasts the level, while the controller holds
 * the panels, texts and delays.
 */
#include "level/LevelEnd.h"

#include "level/GameManager.h"

#include "level/PlayMode.h"
#include "level/SceneWidgets.h"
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
    return platform::Engine::current().require<platform::PreferencesStore>();
}
void progression(const std::string& label) {
    platform::Engine::current().require<platform::Analytics>().progression("start", label);
}
} // namespace

// False means that an ending was already taken and the caller must do nothing. A game over that
// comes after a completion therefore leaves fail false and isLC true.
bool LevelEnd::begin(Ending ending) {
    if (ending_ != Ending::None) return false;
    ending_ = ending;
    gm_.fail = ending == Ending::GameOver;
    gm_.isLC = ending == Ending::Completion;
    return true;
}

void LevelEnd::GameOver() {
    if (!begin(Ending::GameOver)) return;
    gm_.startSequence(WaitGameOver());
    gm_.bannerHide();
}

platform::Sequence LevelEnd::WaitGameOver() {
    levelEnding();
    // The gameplay panel stays up during this wait, because the panels are swapped only after it.
    co_await platform::waitSeconds(gm_.failDelay);
    setShown(gm_.dailGamePlay, false);
    setShown(gm_.dailGameOver, true);
    setText(gm_.failrewardTx, "0");
    setText(gm_.totConis, std::to_string(Preferences::Instance().Score()));
    showOpaque(gm_.pnWait);
    progression("Level Failed  " + std::to_string(Preferences::Instance().LevelMission()));
}

// The routine arrives as a member pointer and is called only once begin() accepts, so a refused
// completion never creates its sequence.
void LevelEnd::beginCompletion(platform::Sequence (LevelEnd::*routine)()) {
    if (!begin(Ending::Completion)) return;
    gm_.startSequence((this->*routine)());
    gm_.bannerHide();
}

void LevelEnd::LevelComplete() {
    beginCompletion(&LevelEnd::WaitLevelComplete);
}
void LevelEnd::LevelCompleteLM() {
    beginCompletion(&LevelEnd::WaitLevelCompleteLM);
}
void LevelEnd::LevelCompleteTM() {
    beginCompletion(&LevelEnd::WaitLevelCompleteTM);
}

// All four sequences run this ahead of their wait, so the controller sound is off before the delay
// begins.
void LevelEnd::levelEnding() {
    store().setInt(PreferenceKeys::FeetParticlesShown, 0);
    gm_.setControllerSound(false);
}

void LevelEnd::payReward() {
    // This method only reads the flag. With RewardCash at 200 and the flag at 1, 200 is raised by
    // another 200 before it is earned.
    const bool doubled = store().getInt(PreferenceKeys::DoubleReward) == 1;
    const int paid = doubled ? Balances::raised(gm_.RewardCash, gm_.RewardCash) : gm_.RewardCash;
    const int balance = Balances::earn(Currency::Coins, paid);
    setText(gm_.LevelRTxt, std::to_string(gm_.RewardCash)); // the single reward, even when doubled
    setText(gm_.TotalCoinsTxt, std::to_string(balance));
}

// The test is for equality, so just that one level number hides the Next button. A caller whose
// play mode matched no branch passes 0.
void LevelEnd::finishCompletion(int finishedLevel) {
    if (finishedLevel == lastLevelWithNext) setShown(gm_.nextBtn, false);
    setShown(gm_.dailGamePlay, false);
    setShown(gm_.dialLevelComplete, true);
}

platform::Sequence LevelEnd::WaitLevelComplete() {
    levelEnding();
    co_await platform::waitSeconds(gm_.completeDelay);
    payReward();
    Preferences& record = Preferences::Instance();
    int finished = 0;
    if (record.Mode() == PlayMode::Story) {
        // Replaying an earlier level leaves the unlock alone: with unlock 5, finishing level 3
        // changes nothing, while finishing level 6 raises it.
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
    // This stands outside the mode branches, so the counter is raised whatever the play mode.
    Balances::raiseStored(PreferenceKeys::StoryCounter);
}

platform::Sequence LevelEnd::WaitLevelCompleteLM() {
    levelEnding();
    co_await platform::waitSeconds(gm_.completeDelay);
    payReward();
    Preferences& record = Preferences::Instance();
    int finished = 0;
    // The general routine has no LM branch, so an LM level must end here for its unlock to move.
    // Mission mode is handled as well and raises its own unlock.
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

// Unlike the other two completions, this one waits a fixed three seconds, skips payReward() and
// credits its coins only after the panel is shown.
platform::Sequence LevelEnd::WaitLevelCompleteTM() {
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
    // Never doubled. The panel's reward counts itself up to it (the TM counter of the panel).
    const int balance = Balances::earn(Currency::Coins, 500);
    setText(gm_.TotalCoinsTxt, std::to_string(balance));
}
