#include "level/GameManager.h"

#include "ads/MedioAdTriggererScript.h"
#include "level/PlayMode.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Preferences.h"

#include <cmath>
#include <cstdio>

platform::Ref<GameManager> GameManager::instance;

DECLARE_COMPONENT(GameManager, platform::Component) {
    type.field("Player", &GameManager::Player)
        .field("deerPlayer", &GameManager::deerPlayer)
        .field("carPlayer", &GameManager::carPlayer)
        .field("dailGamePlay", &GameManager::dailGamePlay)
        .field("dailPause", &GameManager::dailPause)
        .field("dailGameOver", &GameManager::dailGameOver)
        .field("dialLevelComplete", &GameManager::dialLevelComplete)
        .field("pnWait", &GameManager::pnWait)
        .field("pnSetting", &GameManager::pnSetting)
        .field("nextBtn", &GameManager::nextBtn)
        .field("userCash", &GameManager::userCash)
        .field("gemsText", &GameManager::gemsText)
        .field("LevelRTxt", &GameManager::LevelRTxt)
        .field("TotalCoinsTxt", &GameManager::TotalCoinsTxt)
        .field("failrewardTx", &GameManager::failrewardTx)
        .field("totConis", &GameManager::totConis)
        .field("m_text", &GameManager::m_text)
        .field("LevelsMode", &GameManager::LevelsMode)
        .field("RewardCash", &GameManager::RewardCash)
        .field("completeDelay", &GameManager::completeDelay)
        .field("failDelay", &GameManager::failDelay)
        .field("robotpowers", &GameManager::robotpowers)
        .field("deerpowers", &GameManager::deerpowers)
        .field("carpowers", &GameManager::carpowers)
        .field("powerimgs", &GameManager::powerimgs)
        .field("powerbg", &GameManager::powerbg)
        .field("gameStart", &GameManager::gameStart)
        .field("isLC", &GameManager::isLC)
        .field("fail", &GameManager::fail)
        .field("m_leftTime", &GameManager::m_leftTime)
        .field("Minutes", &GameManager::Minutes)
        .field("Seconds", &GameManager::Seconds)
        .field("currentHealth", &GameManager::currentHealth)
        .field("totalHealth", &GameManager::totalHealth)
        .field("isPrinting", &GameManager::isPrinting)
        .field("simpleObj", &GameManager::simpleObj)
        .field("MissionObj", &GameManager::MissionObj)
        .field("MissionObjTM", &GameManager::MissionObjTM)
        .field("LevelNo", &GameManager::LevelNo)
        .field("targetShown", &GameManager::targetShown)
        .field("targetCars", &GameManager::targetCars)
        .field("targetSnipers", &GameManager::targetSnipers)
        .field("scoreText", &GameManager::scoreText)
        .field("target_Shown", &GameManager::target_Shown)
        .field("carsDestroyTarget", &GameManager::carsDestroyTarget)
        .field("sniperDestroyTarget", &GameManager::sniperDestroyTarget)
        .field("timeImage", &GameManager::timeImage)
        .field("targetImage", &GameManager::targetImage)
        .field("FreeLevelObje", &GameManager::FreeLevelObje)
        .field("FreeModePlayerSpawn", &GameManager::FreeModePlayerSpawn)
        .field("playerMaterial", &GameManager::playerMaterial)
        .field("carMaterialobj", &GameManager::carMaterialobj)
        .field("deerMaterialObj", &GameManager::deerMaterialObj)
        .field("plaMaterials", &GameManager::plaMaterials)
        .field("carMaterials", &GameManager::carMaterials)
        .field("deerMaterial", &GameManager::deerMaterial)
        .field("car1material1", &GameManager::car1material1)
        .field("car1material2", &GameManager::car1material2)
        .field("car2material1", &GameManager::car2material1)
        .field("car2material2", &GameManager::car2material2)
        .field("car3material1", &GameManager::car3material1)
        .field("car3material2", &GameManager::car3material2)
        .field("car4material1", &GameManager::car4material1)
        .field("car4material2", &GameManager::car4material2)
        .field("car11material1", &GameManager::car11material1)
        .field("car11material2", &GameManager::car11material2)
        .field("car21material1", &GameManager::car21material1)
        .field("car21material2", &GameManager::car21material2)
        .field("car31material1", &GameManager::car31material1)
        .field("car31material2", &GameManager::car31material2)
        .field("car41material1", &GameManager::car41material1)
        .field("car41material2", &GameManager::car41material2)
        .field("killEnemise", &GameManager::killEnemise)
        .field("totalEnemies", &GameManager::totalEnemies)
        .field("destroyCars", &GameManager::destroyCars)
        .field("totalCars", &GameManager::totalCars)
        .field("destroySniper", &GameManager::destroySniper)
        .field("totalSnipers", &GameManager::totalSnipers)
        .field("AchiveTarget", &GameManager::AchiveTarget)
        .field("totalTarget", &GameManager::totalTarget)
        .field("number", &GameManager::number)
        .field("_scroeee", &GameManager::_scroeee)
        .field("newnum", &GameManager::newnum)
        .field("freeAnimals", &GameManager::freeAnimals)
        .field("MissionComplete", &GameManager::MissionComplete)
        .field("Mission_PopUp", &GameManager::Mission_PopUp)
        .field("missioncomplete", &GameManager::missioncomplete)
        .field("missionTextEnemies", &GameManager::missionTextEnemies)
        .field("missionTextCars", &GameManager::missionTextCars)
        .field("missionTextSnipers", &GameManager::missionTextSnipers)
        .field("msgText", &GameManager::msgText)
        .field("textEnterd", &GameManager::textEnterd)
        .field("textSplit", &GameManager::textSplit)
        .field("splitToDisplay", &GameManager::splitToDisplay)
        .field("m", &GameManager::m)
        .field("displayDelay", &GameManager::displayDelay)
        .field("stop", &GameManager::stop)
        .field("typeSound", &GameManager::typeSound)
        .field("secondMsg", &GameManager::secondMsg)
        .field("secondText", &GameManager::secondText)
        .staticField("instance", &GameManager::instance)
        .op("LateStart", &GameManager::LateStart)
        .op("StartGame", &GameManager::StartGame)
        .op("GetInitialTime", &GameManager::GetInitialTime)
        .op("LevelMsgInitializer", &GameManager::LevelMsgInitializer)
        .op("BtnPause", &GameManager::BtnPause)
        .op("BtnResume", &GameManager::BtnResume)
        .op("SettingBtn", &GameManager::SettingBtn)
        .op("Steering", &GameManager::Steering)
        .op("Arrows", &GameManager::Arrows)
        .op("Accelrometer", &GameManager::Accelrometer)
        .op("GameOver", &GameManager::GameOver)
        .op("LevelComplete", &GameManager::LevelComplete)
        .op("LevelCompleteLM", &GameManager::LevelCompleteLM)
        .op("LevelCompleteTM", &GameManager::LevelCompleteTM)
        .op("DamagingCar", &GameManager::DamagingCar)
        .op("NextBtn", &GameManager::NextBtn)
        .op("NextBtnLM", &GameManager::NextBtnLM)
        .op("BtnReplay", &GameManager::BtnReplay)
        .op("BtnMainMenu", &GameManager::BtnMainMenu)
        .op("BtnMoreGames", &GameManager::BtnMoreGames)
        .op("BtnRateGame", &GameManager::BtnRateGame)
        .op("onRewardedVideoCompleted", &GameManager::onRewardedVideoCompleted)
        .op("TimeIncreaseMission", &GameManager::TimeIncreaseMission)
        .op("SetTargetEnemies", &GameManager::SetTargetEnemies)
        .op("KillEnemies", &GameManager::KillEnemies)
        .op("KillEnemiesWithoutRescue", &GameManager::KillEnemiesWithoutRescue)
        .op("TargetFun", &GameManager::TargetFun)
        .op("scoreCountTM", &GameManager::scoreCountTM)
        .op("freemodeScoreCount", &GameManager::freemodeScoreCount)
        .op("setTargetForDeerCollision", &GameManager::setTargetForDeerCollision)
        .op("EnablespawnerScript", &GameManager::EnablespawnerScript)
        .op("DisablespawnerScript", &GameManager::DisablespawnerScript)
        .op("destroyCarsFun", &GameManager::destroyCarsFun)
        .op("destroySnipersFunFun", &GameManager::destroySnipersFunFun)
        .op("MissionAccept", &GameManager::MissionAccept)
        .op("Missionskip", &GameManager::Missionskip)
        .op("MissionFailCancel", &GameManager::MissionFailCancel)
        .op("MissionCompleteCheckFun", &GameManager::MissionCompleteCheckFun)
        .op("SecondMshShw", &GameManager::SecondMshShw)
        .op("off", &GameManager::off)
        .op("scorePlus", &GameManager::scorePlus);
}

void GameManager::onCreate() {
    instance = this;
    isPrinting = true; // no briefing is typed until the level is set up
    const int mode = Preferences::Instance().Mode();
    const int holder = mode == PlayMode::LM ? 0 : mode == PlayMode::Mission ? 1 : mode == PlayMode::TM ? 2 : -1;
    if (holder >= 0) showEntry(LevelsMode, holder, "LevelsMode");
    showBalances();
    platform::Engine::current().require<platform::Analytics>().progression("start", "Game Play");
    bannerShow();
}

void GameManager::onStart() {
    platform::AdMediation& ads = platform::Engine::current().require<platform::AdMediation>();
    if (!ads.present()) return;
    ads.loadRewarded();
    platform::Ref<GameManager> self(this);
    rewardedVideo_ = ads.onRewardedCompleted([self] {
        if (GameManager* manager = self.get()) manager->onRewardedVideoCompleted();
    });
}

void GameManager::onDestroy() {
    rewardedVideo_.reset();
    if (instance.get() == this) instance = {};
}

void GameManager::LateStart() {
    if (Preferences::Instance().Sound() != 2) setControllerSound(true);
    platform::Time::setScale(1);
    setShown(dailGamePlay, true);
    currentHealth = 1;
    totalHealth = 1;
    LevelMsgInitializer();
    showBalances();
}

void GameManager::StartGame() {
    gameStart = true;
    if (Preferences::Instance().Mode() == PlayMode::Mission) powerUnlockProgression(Preferences::Instance().LevelMission());
    restorePowerButtons();
}

void GameManager::onFrame() {
    if (!isPrinting && !stop) {
        if (textSplit.empty()) stop = true; // an empty briefing is typed at once: nothing to show
        else {
            splitToDisplay.assign(textSplit.size(), std::string());
            startSequence(MsgFun());
        }
    }
    if (!(m_leftTime > 0 && !isLC && gameStart)) return;
    m_leftTime -= static_cast<float>(platform::Time::delta());
    Minutes = static_cast<int>(std::floor(m_leftTime / 60.0f));
    Seconds = static_cast<int>(std::floor(std::fmod(m_leftTime, 60.0f)));
    if (m_leftTime > 0) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%02d:%02d", Minutes, Seconds);
        setText(m_text, shown);
    } else {
        GameOver();
    }
}

void GameManager::BtnPause() {
    platform::Time::setScale(0);
    setShown(dailPause, true);
    setShown(dailGamePlay, false);
    bannerHide();
}

void GameManager::BtnResume() {
    platform::Time::setScale(1);
    setShown(dailGamePlay, true);
    setShown(dailPause, false);
    bannerShow();
}

void GameManager::SettingBtn() {
    platform::Time::setScale(0.1);
    setShown(pnSetting, true);
}

// The three control schemes; the controls themselves switch the scheme.
void GameManager::Steering() {
    setShown(pnSetting, false);
    platform::Time::setScale(1);
}
void GameManager::Arrows() { Steering(); }
void GameManager::Accelrometer() { Steering(); }

void GameManager::DamagingCar(float damage) {
    currentHealth -= damage;
    if (currentHealth <= 0) GameOver();
}

void GameManager::onRewardedVideoCompleted() {
    m_leftTime = 120.0f; // replaces what was left
    setShown(timeImage, true);
}

void GameManager::showBalances() {
    setText(userCash, std::to_string(Preferences::Instance().Score()));
    setText(gemsText, std::to_string(platform::Engine::current().require<platform::PreferencesStore>().getInt("TotalGems")));
}

void GameManager::setControllerSound(bool enabled) {
    if (auto* source = object().getComponent<platform::AudioSource>()) source->setEnabled(enabled);
}

void GameManager::bannerShow() {
    if (auto* trigger = MedioAdTriggererScript::Instance.get()) trigger->TriggerBanneWithID(0);
    else platform::log::warning("no ad trigger in the scene: the banner is not asked for");
}

void GameManager::bannerHide() {
    if (auto* trigger = MedioAdTriggererScript::Instance.get()) trigger->hideBanner();
}
