#pragma once
// The play scene's level controller: start-up, pause and settings, the mission timer, game over, the
// three level completions with their rewards and unlocks, the buttons that leave the level, and the
// power buttons earned in mission mode. Everything in the play scene reaches it through `instance`.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"
#include "platform/services/AdMediation.h"
#include "level/SceneWidgets.h"

#include <string>
#include <vector>

namespace platform {
class Text;
class Image;
} // namespace platform

class GameManager : public platform::Component {
public:
    static platform::Ref<GameManager> instance;

    // Avatar forms.
    platform::ObjectRef Player, deerPlayer, carPlayer;
    // Panels and their widgets.
    platform::ObjectRef dailGamePlay, dailPause, dailGameOver, dialLevelComplete, pnSetting, nextBtn;
    platform::Ref<platform::Image> pnWait;
    platform::Ref<platform::Text> userCash, gemsText, LevelRTxt, TotalCoinsTxt, failrewardTx, totConis, m_text;
    // Level holders: [0] LM campaign, [1] mission mode, [2] TM campaign.
    std::vector<platform::ObjectRef> LevelsMode;

    int RewardCash = 100;
    float completeDelay = 2.0f;
    float failDelay = 2.0f;

    std::vector<platform::ObjectRef> robotpowers, deerpowers, carpowers, powerimgs;
    platform::ObjectRef powerbg;

    bool gameStart = false;
    bool isLC = false;
    bool fail = false;
    float m_leftTime = 0.0f;
    int Minutes = 0;
    int Seconds = 0;
    float currentHealth = 1.0f;
    float totalHealth = 1.0f;
    bool isPrinting = false;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    void LateStart();
    void StartGame();
    int GetInitialTime() const { return Minutes * 60 + Seconds; }
    void LevelMsgInitializer();

    void BtnPause();
    void BtnResume();
    void SettingBtn();
    void Steering();
    void Arrows();
    void Accelrometer();

    void GameOver();
    void LevelComplete();
    void LevelCompleteLM();
    void LevelCompleteTM();
    void DamagingCar(float damage);

    void NextBtn();
    void NextBtnLM();
    void BtnReplay();
    void BtnMainMenu();
    void BtnMoreGames() {}
    void BtnRateGame() {}

    void onRewardedVideoCompleted();

private:
    platform::Sequence WaitGameOver();
    platform::Sequence WaitLevelComplete();
    platform::Sequence WaitLevelCompleteLM();
    platform::Sequence WaitLevelCompleteTM();

    void showBalances();
    void setControllerSound(bool enabled);
    void payReward();
    void finishCompletion(int finishedLevel);
    void showWaitPanel();
    void powerUnlockProgression(int level);
    void restorePowerButtons();
    void showPowerButton(const std::pair<const char*, int>& button);
    void bannerHide();
    void bannerShow();

    platform::AdSubscription rewardedVideo_;
};
