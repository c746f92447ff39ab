#pragma once
// The play scene's level controller. Its fields and operations are what the level designer and the rest
// of the play scene see (through `instance`); start-up, pause and settings are done here, the rest by the
// small parts it owns: the timer, the objectives, the level end, the exits, the power buttons, the
// briefing and the level set-up.
#include "level/Briefing.h"
#include "level/GiverMission.h"
#include "level/LevelEnd.h"
#include "level/LevelExit.h"
#include "level/LevelObjectives.h"
#include "level/LevelRecords.h"
#include "level/LevelSetup.h"
#include "level/LevelTimer.h"
#include "level/MaterialSet.h"
#include "level/PowerButtons.h"
#include "level/SceneWidgets.h"
#include "platform/core/Component.h"
#include "platform/core/Handles.h"
#include "platform/services/AdMediation.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class Text;
class Image;
class AudioSource;
class MeshRenderer;
} // namespace platform

class GameManager : public platform::Component {
  public:
    static platform::Ref<GameManager> instance;

    // Avatar forms.
    platform::ObjectRef Player, deerPlayer, carPlayer;
    // The forms' shared health and boost bars, and the sound of an opponent robot's death.
    platform::Ref<platform::Image> playerHpBar, boostBar;
    platform::Ref<platform::AudioSource> robotDeathSound;
    // Panels and their widgets.
    platform::ObjectRef dailGamePlay, dailPause, dailGameOver, dialLevelComplete, pnSetting, nextBtn;
    platform::Ref<platform::Image> pnWait;
    platform::Ref<platform::Text> userCash, gemsText, LevelRTxt, TotalCoinsTxt, failrewardTx, totConis,
        m_text;
    // Level holders: [0] LM campaign, [1] mission mode, [2] TM campaign.
    std::vector<platform::ObjectRef> LevelsMode;

    int RewardCash = 100;
    std::string rateUsLink, moreGamesLink; // the web pages the end panels open, the main menu's own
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

    // Level records and the HUD lines they fill.
    std::vector<SimpleLevelObjective> simpleObj;
    std::vector<MissionLevelObjective> MissionObj, MissionObjTM;
    platform::Ref<platform::Text> LevelNo, targetShown, targetCars, targetSnipers, scoreText;
    platform::ObjectRef target_Shown, carsDestroyTarget, sniperDestroyTarget, timeImage, targetImage;
    std::string FreeLevelObje;
    std::vector<platform::ObjectRef> FreeModePlayerSpawn;

    // The forms' render objects and their materials by robot id, and the skins (car form, robot form).
    platform::Ref<platform::MeshRenderer> playerMaterial, carMaterialobj, deerMaterialObj;
    std::vector<MaterialSet> plaMaterials, carMaterials, deerMaterial;
    // Skins by robot (0 to 3) and skin (0, 1), for the car form and the robot form. The scene names the
    // slots car<robot>material<skin> and car<robot>1material<skin>, counting from 1.
    static constexpr int skinnedRobots = 4;
    static constexpr int skinsPerRobot = 2;
    using SkinTable = std::array<std::array<MaterialSet, skinsPerRobot>, skinnedRobots>;
    SkinTable carSkins, robotSkins;
    template <int Robot, int Skin> const MaterialSet& carSkin() const { return carSkins[Robot][Skin]; }
    template <int Robot, int Skin> void setCarSkin(MaterialSet set) {
        carSkins[Robot][Skin] = std::move(set);
    }
    template <int Robot, int Skin> const MaterialSet& robotSkin() const { return robotSkins[Robot][Skin]; }
    template <int Robot, int Skin> void setRobotSkin(MaterialSet set) {
        robotSkins[Robot][Skin] = std::move(set);
    }

    // Objective counters.
    int killEnemise = 0, totalEnemies = 0;
    int destroyCars = 0, totalCars = 0;
    int destroySniper = 0, totalSnipers = 0;
    int AchiveTarget = 0, totalTarget = 0;
    int number = 0;
    int _scroeee = 0;
    int newnum = 0;
    bool freeAnimals = false;
    int levelno3m = 0; // the level index the rampage spawner reads its counts and caps at
    platform::ObjectRef MissionComplete, Mission_PopUp, missioncomplete;
    // Free mode's giver missions: the panel shown when the time runs out, and the coins a finished one pays
    // for each robot, car and sniper it asked for (shown on the complete panel); the timer's buttons.
    platform::ObjectRef MissionNotComplete, giverTimerPanel;
    int giverRewardPerTarget = 100;
    platform::Ref<platform::Text> missionRewardText;
    platform::Ref<platform::Text> missionTextEnemies, missionTextCars, missionTextSnipers;

    // The briefing, typed a character at a time.
    platform::Ref<platform::Text> msgText;
    std::string textEnterd;
    std::vector<std::string> textSplit;      // its characters
    std::vector<std::string> splitToDisplay; // what has been typed so far
    std::string m;
    float displayDelay = 0.05f;
    bool stop = false;
    platform::Ref<platform::AudioSource> typeSound;
    platform::ObjectRef secondMsg;
    platform::Ref<platform::Text> secondText;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    void LateStart();
    void StartGame();
    // Started, and no power notice over the play: see level/LevelInPlay.h.
    bool inPlay() const;
    // Game time at which the level first came into play; negative until then.
    double inPlaySince() const { return inPlaySince_; }
    int GetInitialTime() const { return timer_.initialTime(); }
    void LevelMsgInitializer();
    // The level has been set up once since the scene loaded.
    bool levelSetUp() const { return setup_.done(); }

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
    void BtnMoreGames();
    void BtnRateGame();

    void onRewardedVideoCompleted();
    void TimeIncreaseMission();

    // Counters.
    void SetTargetEnemies(int Enemies, int snipers, int cars, float TimeValue);
    void KillEnemies();
    void KillEnemiesWithoutRescue();
    void TargetFun(int x);
    void scoreCountTM(int reward);
    void freemodeScoreCount();
    void setTargetForDeerCollision();
    void EnablespawnerScript();
    void DisablespawnerScript();
    void destroyCarsFun();
    void destroySnipersFunFun();
    void MissionAccept();
    void Missionskip();
    void MissionFailCancel();
    void MissionCompleteCheckFun();
    // An object with a health component was destroyed in free mode (its tag says what it was).
    void freemodeTargetDestroyed(std::string tag);

    // HUD messages.
    void SecondMshShw(std::string x, float time);
    void off();
    void scorePlus(int x);

  private:
    friend class Briefing;
    friend class GiverMission;
    friend class LevelEnd;
    friend class LevelExit;
    friend class LevelObjectives;
    friend class LevelSetup;
    friend class LevelTimer;
    friend class PowerButtons;

    // Shared by the parts.
    void showBalances();
    void setControllerSound(bool enabled);
    void bannerHide();
    void bannerShow();
    bool pausePanelShown() const;
    void chooseScheme(int scheme);

    LevelTimer timer_{*this};
    LevelObjectives objectives_{*this};
    LevelEnd end_{*this};
    LevelExit exit_{*this};
    PowerButtons powers_{*this};
    Briefing briefing_{*this};
    LevelSetup setup_{*this};
    GiverMission giver_{*this};
    double inPlaySince_ = -1.0;
    platform::AdSubscription rewardedVideo_;
};
