/*
 * Runs a level's life in the play scene: it publishes itself through `instance`, resets health and
 * time scale when the level is set up, then drives the briefing and the timer each frame. Calls
 * from buttons, opponents and the car arrive as operations, most of which pass straight to the
 * part that owns the work. Those parts are friends holding a reference back to this component, so
 * its public fields are the state they share. The time scale is shared as well: pause, settings
 * and scheme choice all write it, and they consult the pause panel to decide which value is right.
 */
#include "level/GameManager.h"

#include "ads/MedioAdTriggererScript.h"
#include "level/PlayMode.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Balances.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

#include <cmath>
#include <cstdio>

// Empty until a GameManager's onCreate fills it, so users outside that lifetime have to check
// get() for null.
platform::Ref<GameManager> GameManager::instance;

// The strings are the names by which the fields and operations are known outside C++, so renaming
// a member leaves the string as it is. The skins go through property accessors because a member
// pointer cannot name one element of a nested array: "car3material2" reaches carSkins[2][1], and
// "car31material2" reaches robotSkins[2][1]. A larger skinnedRobots or skinsPerRobot needs further
// lines here before the new slots can be filled.
DECLARE_COMPONENT(GameManager, platform::Component) {
    type.field("Player", &GameManager::Player)
        .field("playerHpBar", &GameManager::playerHpBar)
        .field("boostBar", &GameManager::boostBar)
        .field("robotDeathSound", &GameManager::robotDeathSound)
        .field("levelno3m", &GameManager::levelno3m)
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
        .field("rateUsLink", &GameManager::rateUsLink)
        .field("moreGamesLink", &GameManager::moreGamesLink)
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
        .property("car1material1", &GameManager::carSkin<0, 0>, &GameManager::setCarSkin<0, 0>)
        .property("car1material2", &GameManager::carSkin<0, 1>, &GameManager::setCarSkin<0, 1>)
        .property("car2material1", &GameManager::carSkin<1, 0>, &GameManager::setCarSkin<1, 0>)
        .property("car2material2", &GameManager::carSkin<1, 1>, &GameManager::setCarSkin<1, 1>)
        .property("car3material1", &GameManager::carSkin<2, 0>, &GameManager::setCarSkin<2, 0>)
        .property("car3material2", &GameManager::carSkin<2, 1>, &GameManager::setCarSkin<2, 1>)
        .property("car4material1", &GameManager::carSkin<3, 0>, &GameManager::setCarSkin<3, 0>)
        .property("car4material2", &GameManager::carSkin<3, 1>, &GameManager::setCarSkin<3, 1>)
        .property("car11material1", &GameManager::robotSkin<0, 0>, &GameManager::setRobotSkin<0, 0>)
        .property("car11material2", &GameManager::robotSkin<0, 1>, &GameManager::setRobotSkin<0, 1>)
        .property("car21material1", &GameManager::robotSkin<1, 0>, &GameManager::setRobotSkin<1, 0>)
        .property("car21material2", &GameManager::robotSkin<1, 1>, &GameManager::setRobotSkin<1, 1>)
        .property("car31material1", &GameManager::robotSkin<2, 0>, &GameManager::setRobotSkin<2, 0>)
        .property("car31material2", &GameManager::robotSkin<2, 1>, &GameManager::setRobotSkin<2, 1>)
        .property("car41material1", &GameManager::robotSkin<3, 0>, &GameManager::setRobotSkin<3, 0>)
        .property("car41material2", &GameManager::robotSkin<3, 1>, &GameManager::setRobotSkin<3, 1>)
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
        .field("MissionNotComplete", &GameManager::MissionNotComplete)
        .field("giverTimerPanel", &GameManager::giverTimerPanel)
        .field("giverRewardPerTarget", &GameManager::giverRewardPerTarget)
        .field("missionRewardText", &GameManager::missionRewardText)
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
        .op("freemodeTargetDestroyed", &GameManager::freemodeTargetDestroyed)
        .op("SecondMshShw", &GameManager::SecondMshShw)
        .op("off", &GameManager::off)
        .op("scorePlus", &GameManager::scorePlus);
}

// Does what must not wait for the level set-up: other objects can find the manager, the briefing
// is held back and the level holder of the current mode is showing.
void GameManager::onCreate() {
    instance = this;
    isPrinting = true; // no briefing is typed until the level is set up
    const int mode = Preferences::Instance().Mode();
    // Index into LevelsMode. A mode other than these three, such as free mode, gives -1 and no
    // holder is shown; mission mode, for example, gives 1. The order has to agree with the order
    // of the holders in the scene.
    const int holder = mode == PlayMode::LM        ? 0
                       : mode == PlayMode::Mission ? 1
                       : mode == PlayMode::TM      ? 2
                                                   : -1;
    if (holder >= 0) showEntry(LevelsMode, holder, "LevelsMode");
    showBalances();
    platform::Engine::current().require<platform::Analytics>().progression("start", "Game Play");
    bannerShow();
}

void GameManager::onStart() {
    platform::AdMediation& ads = platform::Engine::current().require<platform::AdMediation>();
    // Without ads nothing is loaded or subscribed to, and rewardedVideo_ keeps its initial empty
    // state.
    if (!ads.present()) return;
    ads.loadRewarded();
    // The callback captures a Ref instead of `this`, because a video can finish after the scene
    // and this component are gone; get() then gives null and the reward is dropped.
    platform::Ref<GameManager> self(this);
    rewardedVideo_ = ads.onRewardedCompleted([self] {
        if (GameManager* manager = self.get()) manager->onRewardedVideoCompleted();
    });
}

void GameManager::onDestroy() {
    rewardedVideo_.reset();
    // Clears the pointer only while it still names this object. If another manager has already
    // registered itself in its own onCreate, its registration has to survive this one's
    // destruction.
    if (instance.get() == this) instance = {};
}

// Brings a level to its starting state: running time, HUD shown, full health, then the level
// set-up through LevelMsgInitializer. The balances are read once more at the end, so the HUD shows
// them as they stand after the set-up.
void GameManager::LateStart() {
    // A Sound preference of 2 leaves the controller's audio source as the scene has it; other
    // values switch it on. Nothing here switches it off.
    if (Preferences::Instance().Sound() != 2) setControllerSound(true);
    // BtnPause and SettingBtn leave the scale at 0 or 0.1, so a level must not rely on the value
    // it finds.
    platform::Time::setScale(1);
    setShown(dailGamePlay, true);
    // Health is a fraction of a full bar, with 1 as full. DamagingCar subtracts from this same
    // value, so its damage is in the same unit.
    currentHealth = 1;
    totalHealth = 1;
    LevelMsgInitializer();
    showBalances();
}

// Marks the level as started, which is one of the two conditions of inPlay(). The unlock that
// belongs to a mission level is done before the power buttons are restored, and other modes go
// straight to the restore.
void GameManager::StartGame() {
    gameStart = true;
    if (Preferences::Instance().Mode() == PlayMode::Mission)
        powers_.unlockFor(Preferences::Instance().LevelMission());
    powers_.restore();
}

bool GameManager::inPlay() const {
    const platform::SceneObject* notice = powerbg.get();
    // activeInHierarchy also looks at the notice's parents, so a notice left active under a hidden
    // panel does not hold play back. A scene with no powerbg set counts as having no notice.
    return gameStart && !(notice && notice->activeInHierarchy());
}

void GameManager::onFrame() {
    // Recorded once: the -1 it starts with is the only negative value, so the first frame in play
    // sets it and later notices leave it alone. If play begins at 12.5 and a notice opens at 20,
    // it stays 12.5.
    if (inPlaySince_ < 0 && inPlay()) inPlaySince_ = platform::Time::sinceStart();
    briefing_.tick();
    timer_.tick();
}

// Stops game time and swaps the HUD for the pause panel. BtnResume undoes each of these steps, so
// a step added here needs its opposite there. The active pause panel is also what
// pausePanelShown() reads to keep the game stopped while the settings are used.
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

// Over the pause panel the game stays paused, while the settings are open and after them: only Resume
// lets play run again. Opened in play, the settings slow play down and a scheme lets it run.
bool GameManager::pausePanelShown() const {
    const platform::SceneObject* pause = dailPause.get();
    // activeSelf asks about the panel's own switch, the one BtnPause and BtnResume set, whatever
    // its parents' state. An unset panel counts as not paused.
    return pause && pause->activeSelf();
}

void GameManager::SettingBtn() {
    // Over the pause panel the scale stays 0; opened during play it drops to 0.1, so ten real
    // seconds pass as one second of game time.
    platform::Time::setScale(pausePanelShown() ? 0 : 0.1);
    setShown(pnSetting, true);
}

// The three control schemes of the car: the choice is kept, and the car's controls follow it.
void GameManager::chooseScheme(int scheme) {
    // The stored number is what carSchemeInUse() reads back: 0 is the wheel, 1 the arrows and 2
    // tilt. Changing the numbers means changing that function and the three callers below
    // together.
    platform::Engine::current().require<platform::PreferencesStore>().setInt(PreferenceKeys::CarControlScheme,
                                                                             scheme);
    setShown(pnSetting, false);
    // Only choosing a scheme in play returns the speed from 0.1 to 1. Over the pause panel it
    // stays 0 until BtnResume.
    platform::Time::setScale(pausePanelShown() ? 0 : 1);
}
void GameManager::Steering() {
    chooseScheme(0);
}
void GameManager::Arrows() {
    chooseScheme(1);
}
void GameManager::Accelrometer() {
    // The same test guards carSchemeInUse(), which would turn a stored 2 into the wheel on a
    // device without the sensor. Refusing it here keeps a player's earlier choice of arrows from
    // being overwritten.
    if (platform::Input::hasAccelerometer()) {
        chooseScheme(2);
        return;
    }
    // Its button is hidden where there is nothing to tilt; the scheme in use stays.
    platform::log::warning(object().path(), ": no accelerometer on this device; the car keeps its scheme");
    // Closes the settings and restores the time scale just as chooseScheme does, but stores
    // nothing. Without these two lines the panel would stay open and play would stay slowed or
    // stopped.
    setShown(pnSetting, false);
    platform::Time::setScale(pausePanelShown() ? 0 : 1);
}

void GameManager::BtnMoreGames() {
    platform::Engine::current().require<platform::Device>().openAddress(moreGamesLink);
}
void GameManager::BtnRateGame() {
    platform::Engine::current().require<platform::Device>().openAddress(rateUsLink);
}

void GameManager::DamagingCar(float damage) {
    // Health starts at 1, so with damage of 0.25 a hit the first three leave 0.75, 0.5 and 0.25,
    // and the fourth reaches exactly 0 and ends the level. The test is <= because a larger hit can
    // take it below 0.
    currentHealth -= damage;
    if (currentHealth <= 0) GameOver();
}

// Reached from the subscription made in onStart, and also registered as an operation, so both
// routes give the same extension of the timer.
void GameManager::onRewardedVideoCompleted() {
    timer_.extend();
}
void GameManager::TimeIncreaseMission() {
    timer_.askForMoreTime();
}

// LateStart calls this as part of the start, and it is an operation of its own too. levelSetUp()
// reports whether the set-up has been done.
void GameManager::LevelMsgInitializer() {
    setup_.LevelMsgInitializer();
}

// Both a direct call and DamagingCar, when health runs out, lead here, so whatever must happen on
// every failure belongs in the level end and not in a caller.
void GameManager::GameOver() {
    end_.GameOver();
}
void GameManager::LevelComplete() {
    end_.LevelComplete();
}
void GameManager::LevelCompleteLM() {
    end_.LevelCompleteLM();
}
void GameManager::LevelCompleteTM() {
    end_.LevelCompleteTM();
}

// The exits out of the level are forwarded unchanged. They stay on this component because the
// operations table can only bind its own methods.
void GameManager::NextBtn() {
    exit_.NextBtn();
}
void GameManager::NextBtnLM() {
    exit_.NextBtnLM();
}
void GameManager::BtnReplay() {
    exit_.BtnReplay();
}
void GameManager::BtnMainMenu() {
    exit_.BtnMainMenu();
}

// Mind the order of the counts: snipers come before cars, although the fields and HUD lines
// elsewhere list cars first. All three are ints, so a swapped call still compiles.
void GameManager::SetTargetEnemies(int Enemies, int snipers, int cars, float TimeValue) {
    objectives_.SetTargetEnemies(Enemies, snipers, cars, TimeValue);
}
void GameManager::KillEnemies() {
    objectives_.KillEnemies();
}
void GameManager::KillEnemiesWithoutRescue() {
    objectives_.KillEnemiesWithoutRescue();
}
void GameManager::TargetFun(int x) {
    objectives_.TargetFun(x);
}
void GameManager::scoreCountTM(int reward) {
    objectives_.scoreCountTM(reward);
}
void GameManager::freemodeScoreCount() {
    objectives_.freemodeScoreCount();
}
void GameManager::setTargetForDeerCollision() {
    objectives_.setTargetForDeerCollision();
}
void GameManager::EnablespawnerScript() {
    objectives_.EnablespawnerScript();
}
void GameManager::DisablespawnerScript() {
    objectives_.DisablespawnerScript();
}
void GameManager::destroyCarsFun() {
    objectives_.destroyCarsFun();
}
void GameManager::destroySnipersFunFun() {
    objectives_.destroySnipersFunFun();
}
// Accepting concerns two parts: the objectives act first, then the mission giver is told.
// MissionFailCancel keeps the same order, while Missionskip involves the objectives alone.
void GameManager::MissionAccept() {
    objectives_.MissionAccept();
    giver_.accepted();
}
void GameManager::Missionskip() {
    objectives_.Missionskip();
}
void GameManager::MissionFailCancel() {
    objectives_.MissionFailCancel();
    giver_.cancelled();
}
void GameManager::MissionCompleteCheckFun() {
    objectives_.MissionCompleteCheckFun();
}
// Goes to the mission giver and not to the objectives, unlike the other kill reports above. Those
// carry their meaning in the method called; here the tag carries it.
void GameManager::freemodeTargetDestroyed(std::string tag) {
    giver_.targetDestroyed(tag);
}

// The HUD's passing texts: the second message and the reward popup.
void GameManager::SecondMshShw(std::string x, float time) {
    setShown(secondMsg, true);
    setText(secondText, x);
    // The operation is scheduled by its name, so the string has to stay the same as the "off"
    // entry in the table above.
    schedule("off", time); // every call hides after its own time, even a later message's
}

void GameManager::off() {
    setShown(secondMsg, false);
}

// Only displays a reward and does not add it to a balance. A caller that pays coins has to do so
// first, or showBalances() below puts the old amount on the HUD.
void GameManager::scorePlus(int x) {
    // A kill that pays nothing (a rescue's guards) shows no "+0".
    if (platform::Text* popup = scoreText.get(); popup && x != 0) {
        // The popup may be inactive from the scene or from an earlier showing, so it is activated
        // each time. An x of 50 then reads "+50".
        popup->object().setActive(true);
        popup->text = "+" + std::to_string(x);
    }
    // Outside the condition on purpose: the balances are refreshed even when x is 0 or the scene
    // has no popup.
    showBalances();
}

// The HUD keeps no count of its own. Both texts are copies taken at the moment of the call, so
// code that changes a balance has to call this again for the change to show.
void GameManager::showBalances() {
    setText(userCash, std::to_string(Balances::balance(Currency::Coins)));
    setText(gemsText, std::to_string(Balances::balance(Currency::Gems)));
}

void GameManager::setControllerSound(bool enabled) {
    // A controller without an AudioSource is accepted, and the call then does nothing.
    if (auto* source = object().getComponent<platform::AudioSource>()) source->setEnabled(enabled);
}

// Asks for the banner at level load and again on resume. A scene without the ad trigger still
// plays: the missing banner is only logged.
void GameManager::bannerShow() {
    if (auto* trigger = MedioAdTriggererScript::Instance.get())
        trigger->TriggerBanneWithID(0);
    else
        platform::log::warning("no ad trigger in the scene: the banner is not asked for");
}

void GameManager::bannerHide() {
    // Quiet when there is no trigger, since bannerShow has already logged its absence and there is
    // no banner to hide.
    if (auto* trigger = MedioAdTriggererScript::Instance.get()) trigger->hideBanner();
}
