/*
 * Stores the chosen play mode and opens the screen that belongs to it, and handles gem purchases
 * and the rewarded video. The mode buttons go through openScreen, which writes the mode before it
 * swaps panels. Purchases go through buyMode, whose stored flags onStart reads to keep the covers
 * of bought modes hidden. The video's reward arrives separately from the button press, through the
 * subscription made in onStart and dropped in onDestroy.
 */
#include "frontend/ModeSelection.h"

#include "frontend/CanvasMenu.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Analytics.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/Balances.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

DECLARE_COMPONENT(ModeSelection, platform::Component) {
    type.field("ModeSelectionPanel", &ModeSelection::ModeSelectionPanel)
        .field("LevelSelection", &ModeSelection::LevelSelection)
        .field("MissionSelection", &ModeSelection::MissionSelection)
        .field("PlayerSelectionPanel", &ModeSelection::PlayerSelectionPanel)
        .field("loadingPanel", &ModeSelection::loadingPanel)
        .field("MissionSelectionLM", &ModeSelection::MissionSelectionLM)
        .field("MissionSelectionTM", &ModeSelection::MissionSelectionTM)
        .field("userCash", &ModeSelection::userCash)
        .field("rewardedBtn", &ModeSelection::rewardedBtn)
        .field("NovideioPanel", &ModeSelection::NovideioPanel)
        .field("src", &ModeSelection::src)
        .field("clip", &ModeSelection::clip)
        .field("_sliderlm", &ModeSelection::_sliderlm)
        .field("modelock", &ModeSelection::modelock)
        .field("gems", &ModeSelection::gems)
        .field("tint", &ModeSelection::tint)
        .field("tint2", &ModeSelection::tint2)
        .field("notenoughcoin", &ModeSelection::notenoughcoin)
        .op("LevelSimple", &ModeSelection::LevelSimple)
        .op("MissionSelectionFun", &ModeSelection::MissionSelectionFun)
        .op("MissionSelectionFunLM", &ModeSelection::MissionSelectionFunLM)
        .op("MissionSelectionFunTM", &ModeSelection::MissionSelectionFunTM)
        .op("FreeMode", &ModeSelection::FreeMode)
        .op("Back", &ModeSelection::Back)
        .op("DoubleReward", &ModeSelection::DoubleReward)
        .op("NoVideo", &ModeSelection::NoVideo)
        .op("onClickThirdmodebuy", &ModeSelection::onClickThirdmodebuy)
        .op("onClickFourthmodebuy", &ModeSelection::onClickFourthmodebuy)
        .op("onRewardedVideoCompleted", &ModeSelection::onRewardedVideoCompleted);
}

namespace mode_selection {
void show(const platform::ObjectRef& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->setActive(shown);
}
platform::PreferencesStore& store() {
    return platform::Engine::current().require<platform::PreferencesStore>();
}
// Borrows the main menu's click, which obeys the sound setting; with no CanvasMenu registered it
// does nothing.
void buttonSound() {
    if (CanvasMenu* menu = CanvasMenu::instance.get()) menu->BtnSound();
}
} // namespace mode_selection

void ModeSelection::onStart() {
    platform::PreferencesStore& prefs = mode_selection::store();
    // A doubling earned on an earlier visit ends when this screen starts again; only a video
    // completed after this point sets it back to 1.
    prefs.setInt(PreferenceKeys::DoubleReward, 0);
    const int slider = prefs.getInt(PreferenceKeys::SliderPref);
    if (platform::SceneObject* holder = _sliderlm.get()) {
        // The bar shows one more than the stored count: a stored 0 appears as 1, and 10 as 11.
        if (platform::Slider* bar = holder->getComponent<platform::Slider>())
            bar->setValue(static_cast<float>(slider) + 1.0f);
        else
            platform::log::warning(object().path(), ": _sliderlm carries no slider; skipped");
    }
    // Either count opens the lock, and it must be past 10: a stored 10 keeps it shown, 11 hides
    // it. The test uses the stored count, not the bar's value.
    if (slider > 10 || Preferences::Instance().LevelMissionUnlock() > 10)
        mode_selection::show(modelock, false);
    if (platform::Text* t = gems.get()) t->text = std::to_string(prefs.getInt(PreferenceKeys::TotalGems));
    if (platform::Text* t = userCash.get()) t->text = std::to_string(Preferences::Instance().Score());
    // The flags are the ones buyMode stores, so a mode bought earlier starts without its cover.
    if (prefs.getInt(PreferenceKeys::ThirdMode) == 1) mode_selection::show(tint, false);
    if (prefs.getInt(PreferenceKeys::FourthMode) == 1) mode_selection::show(tint2, false);
    platform::Engine::current().require<platform::Analytics>().progression("start", "Mode Selection");
    platform::AdMediation& ads = platform::Engine::current().require<platform::AdMediation>();
    // Requested now so that a video has time to load before the player presses DoubleReward.
    ads.loadRewarded();
    // The callback holds a reference it checks on arrival, not a bare `this`, since a video can
    // finish after the screen is gone.
    platform::Ref<ModeSelection> self(this);
    rewardedVideo_ = ads.onRewardedCompleted([self] {
        if (ModeSelection* screen = self.get()) screen->onRewardedVideoCompleted();
    });
}

void ModeSelection::onDestroy() {
    rewardedVideo_.reset();
}

// Common path of the mode buttons. The mode numbers are stored values: 0 story, 1 mission, 10 LM,
// 3 TM and 4 free mode. Changing one here would break its match with what is already stored and
// with the code that reads it.
void ModeSelection::openScreen(int mode, const platform::ObjectRef& screen) {
    Preferences::Instance().SetMode(mode); // stored before any panel changes
    mode_selection::show(ModeSelectionPanel, false);
    mode_selection::show(screen, true);
}

void ModeSelection::LevelSimple() {
    openScreen(0, LevelSelection);
    // The story entry's own clip plays whatever the sound setting.
    if (platform::AudioSource* source = src.get()) source->playOnce(clip);
}

void ModeSelection::MissionSelectionFun() {
    mode_selection::buttonSound();
    openScreen(1, MissionSelection);
}

void ModeSelection::MissionSelectionFunLM() {
    openScreen(10, MissionSelectionLM);
    mode_selection::buttonSound();
}

void ModeSelection::MissionSelectionFunTM() {
    openScreen(3, MissionSelectionTM);
    mode_selection::buttonSound();
}

// Free mode has no level to choose, so it shows the loading panel and leaves for the loading scene
// directly. The mode must be stored before the scene changes, which openScreen sees to.
void ModeSelection::FreeMode() {
    openScreen(4, loadingPanel);
    platform::Engine::current().loadScene("Loading");
}

// Returns to the player selection and leaves the stored mode as it was.
void ModeSelection::Back() {
    mode_selection::show(ModeSelectionPanel, false);
    mode_selection::show(PlayerSelectionPanel, true);
    mode_selection::buttonSound();
}

// Only starts the video and grants nothing itself; the reward is stored by
// onRewardedVideoCompleted. With no video ready, it shows the panel that NoVideo closes.
void ModeSelection::DoubleReward() {
    platform::AdMediation& ads = platform::Engine::current().require<platform::AdMediation>();
    if (ads.isRewardedReady(0))
        ads.showRewarded(0);
    else
        mode_selection::show(NovideioPanel, true);
}

void ModeSelection::NoVideo() {
    mode_selection::show(NovideioPanel, false);
}

// Payment comes first, so a refused one stores no flag and leaves the cover up. For the third
// mode, 300 gems are asked for; once paid, ThirdMode becomes 1 and tint is hidden.
void ModeSelection::buyMode(int price, const char* flagKey, const platform::ObjectRef& cover) {
    if (!Balances::pay(Currency::Gems, price)) {
        mode_selection::show(notenoughcoin, true);
        return;
    }
    mode_selection::store().setInt(flagKey, 1);
    mode_selection::show(cover, false);
}

void ModeSelection::onClickThirdmodebuy() {
    buyMode(300, PreferenceKeys::ThirdMode, tint);
}
void ModeSelection::onClickFourthmodebuy() {
    buyMode(500, PreferenceKeys::FourthMode, tint2);
}

// Stores a flag, not a count: a second completed video leaves it at 1, so doublings do not add up.
void ModeSelection::onRewardedVideoCompleted() {
    mode_selection::store().setInt(PreferenceKeys::DoubleReward, 1);
}
