// The two ends of a level: game over, and the three completions with their rewards and unlocks.
#include "level/GameManager.h"

#include "level/PlayMode.h"
#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

namespace {
platform::PreferencesStore& store() { return platform::Engine::current().require<platform::PreferencesStore>(); }
void progression(const std::string& label) { platform::Engine::current().require<platform::Analytics>().progression("start", label); }
} // namespace

// fail is set before the sequence starts, so further calls during the delay cannot start a second
// one.
void GameManager::GameOver() {
    if (fail) return;
    fail = true;
    startSequence(WaitGameOver());
    bannerHide();
}

// levelEnding runs before the wait, so the controller sound stops at once while the game-over
// panel appears only after failDelay. A failed level pays nothing: the reward text is a fixed 0
// and the total is the unchanged score.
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
    // The three completions share this one flag, so whichever comes first shuts out the other two.
    // The routine arrives as a member pointer and is called only past this test, so an ignored
    // completion never creates its sequence.
    if (isLC) return;
    isLC = true;
    startSequence((this->*routine)());
    bannerHide();
}

void GameManager::LevelComplete() { beginCompletion(&GameManager::WaitLevelComplete); }
void GameManager::LevelCompleteLM() { beginCompletion(&GameManager::WaitLevelCompleteLM); }
void GameManager::LevelCompleteTM() { beginCompletion(&GameManager::WaitLevelCompleteTM); }

// Called first in each ending, ahead of its delay, so that these two changes do not wait for the
// panels.
void GameManager::levelEnding() {
    store().setInt("jumpp", 0);
    setControllerSound(false);
}

// Pays twice RewardCash only when "dReward" is exactly 1. With RewardCash 100 and a score of 300,
// the doubled case stores 500, shows 100 as the reward and 500 as the total. The score is stored
// before the total is read back, so the text includes the payment.
void GameManager::payReward() {
    Preferences& record = Preferences::Instance();
    const int paid = store().getInt("dReward") == 1 ? 2 * RewardCash : RewardCash;
    record.SetScore(record.Score() + paid);
    setText(LevelRTxt, std::to_string(RewardCash)); // the single reward, even when doubled
    setText(TotalCoinsTxt, std::to_string(record.Score()));
}

// The button is hidden before the panel is shown, so the last level never offers a next one.
// Callers pass 0 when the mode matched none of their branches.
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
        // Moves the unlock record by one step, and only when this level lies beyond it: finishing
        // level 5 with the record at 4 makes it 5, while replaying level 3 leaves it at 4. The
        // other modes follow the same rule with their own records.
        if (record.UnlockLevel() < record.Level()) record.SetUnlockLevel(record.UnlockLevel() + 1);
        finished = record.Level();
    } else if (record.Mode() == PlayMode::Mission) {
        progression("Level Complete mode 1 " + std::to_string(record.LevelMission()));
        if (record.LevelMissionUnlock() < record.LevelMission())
            record.SetLevelMissionUnlock(record.LevelMissionUnlock() + 1);
        finished = record.LevelMission();
    }
    finishCompletion(finished);
    // Counted in whatever mode LevelComplete runs; the LM and TM completions leave "lvl"
    // unchanged.
    store().setInt("lvl", store().getInt("lvl") + 1);
}

// Has a branch for Mission mode as well as LM, and each moves only its own unlock record. The
// reward is paid before the mode is looked at, so it does not depend on either branch.
platform::Sequence GameManager::WaitLevelCompleteLM() {
    levelEnding();
    co_await platform::waitSeconds(completeDelay);
    payReward();
    Preferences& record = Preferences::Instance();
    int finished = 0;
    if (record.Mode() == PlayMode::LM) {
        progression("Level Complete mode 2 " + std::to_string(record.LevelMissionLM()));
        if (record.LevelMissionUnlockLM() < record.LevelMissionLM())
            record.SetLevelMissionUnlockLM(record.LevelMissionUnlockLM() + 1);
        finished = record.LevelMissionLM();
    } else if (record.Mode() == PlayMode::Mission) {
        if (record.LevelMissionUnlock() < record.LevelMission())
            record.SetLevelMissionUnlock(record.LevelMissionUnlock() + 1);
        finished = record.LevelMission();
    }
    finishCompletion(finished);
}

// Unlike the other two, this one waits a fixed 3 seconds instead of completeDelay and does not go
// through payReward.
platform::Sequence GameManager::WaitLevelCompleteTM() {
    levelEnding();
    co_await platform::waitSeconds(3.0);
    Preferences& record = Preferences::Instance();
    int finished = 0;
    if (record.Mode() == PlayMode::TM) {
        progression("Level Complete mode 3 " + std::to_string(record.LevelMissionTM()));
        if (record.LevelMissionUnlockTM() < record.LevelMissionTM())
            record.SetLevelMissionUnlockTM(record.LevelMissionUnlockTM() + 1);
        finished = record.LevelMissionTM();
    }
    finishCompletion(finished);
    // Stands outside the mode test, so the sum is paid even if the mode is no longer TM after the
    // wait.
    record.SetScore(record.Score() + 500); // never doubled
}
