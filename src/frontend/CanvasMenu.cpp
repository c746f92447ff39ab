/*
 * Turns the main menu's button presses into panel switches, click sounds and stored settings.
 * onStart fills the screen from the preferences and publishes the component as `instance`, through
 * which the mode screen reaches BtnSound; onDestroy withdraws it. The panel buttons click first,
 * then hide one panel and show another through canvas_menu::show. The sound setting lives in
 * Preferences, where 0 and 1 mean on and 2 means off: sound() changes it, BtnSound obeys it, and
 * showSwitch makes the screen match it.
 */
#include "frontend/CanvasMenu.h"

#include "ads/MedioAdTriggererScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/store/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/PreferenceKeys.h"
#include "progress/Preferences.h"

platform::Ref<CanvasMenu> CanvasMenu::instance;

DECLARE_COMPONENT(CanvasMenu, platform::Component) {
    type.field("dailMainMenu", &CanvasMenu::dailMainMenu)
        .field("dailExit", &CanvasMenu::dailExit)
        .field("dailLevelSelection", &CanvasMenu::dailLevelSelection)
        .field("loading", &CanvasMenu::loading)
        .field("RobotSelectionPanel", &CanvasMenu::RobotSelectionPanel)
        .field("settingPanel", &CanvasMenu::settingPanel)
        .field("robots", &CanvasMenu::robots)
        .field("audioSource", &CanvasMenu::audioSource)
        .field("buttonSound", &CanvasMenu::buttonSound)
        .field("soundOff", &CanvasMenu::soundOff)
        .field("soundOn", &CanvasMenu::soundOn)
        .field("soundBtn", &CanvasMenu::soundBtn)
        .staticField("instance", &CanvasMenu::instance)
        .field("soundObject", &CanvasMenu::soundObject)
        .field("rateUsLink", &CanvasMenu::rateUsLink)
        .field("moreGamesLink", &CanvasMenu::moreGamesLink)
        .field("sensitivitySlider", &CanvasMenu::sensitivitySlider)
        .field("CoinText", &CanvasMenu::CoinText)
        .op("BtnPlay", &CanvasMenu::BtnPlay)
        .op("BtnExit", &CanvasMenu::BtnExit)
        .op("BtnExitYes", &CanvasMenu::BtnExitYes)
        .op("BtnExitNo", &CanvasMenu::BtnExitNo)
        .op("BtnMainMenu", &CanvasMenu::BtnMainMenu)
        .op("RateNow", &CanvasMenu::RateNow)
        .op("MoreGames", &CanvasMenu::MoreGames)
        .op("settingBtn", &CanvasMenu::settingBtn)
        .op("sound", &CanvasMenu::sound)
        .op("CameraSensitivity", &CanvasMenu::CameraSensitivity)
        .op("BtnSound", &CanvasMenu::BtnSound)
        .op("MenuSoudFun", &CanvasMenu::MenuSoudFun);
}

namespace canvas_menu {
// A reference that resolves to nothing is skipped, so a panel left unassigned does not stop the
// rest of a handler from running.
void show(const platform::ObjectRef& object, bool shown) {
    if (platform::SceneObject* o = object.get()) o->setActive(shown);
}
platform::PreferencesStore& store() {
    return platform::Engine::current().require<platform::PreferencesStore>();
}
} // namespace canvas_menu

void CanvasMenu::onStart() {
    platform::PreferencesStore& prefs = canvas_menu::store();
    // Goes back to 0 whenever the menu starts, so a value stored during earlier play does not
    // carry over.
    prefs.setInt(PreferenceKeys::FeetParticlesShown, 0);
    if (platform::Text* coins = CoinText.get()) coins->text = std::to_string(Preferences::Instance().Score());
    MenuSoudFun();
    // From here on the mode screen's clicks find this menu; while `instance` is empty they are
    // silent.
    instance = this;
    // A stored 0.0 is what a first run reads: it gets the default sensitivity.
    if (prefs.getFloat(PreferenceKeys::CameraSensitivity) == 0.0f)
        prefs.setFloat(PreferenceKeys::CameraSensitivity, 2.5f);
    // Runs after the default is stored, so a first run shows 2.5 and not 0. Setting the value
    // without notifying keeps this fill-in from counting as a change by the player.
    if (platform::Slider* slider = sensitivitySlider.get())
        slider->setValueWithoutNotify(prefs.getFloat(PreferenceKeys::CameraSensitivity));
    // Replaces whatever the field held with the source on this same object; without one, click()
    // plays nothing.
    audioSource = object().getComponent<platform::AudioSource>();
    // The time scale is global, so the menu puts it back to normal speed in case the scene before
    // left it changed.
    platform::Time::setScale(1);
    canvas_menu::show(dailMainMenu, true);
    if (MedioAdTriggererScript* trigger = MedioAdTriggererScript::Instance.get())
        trigger->TriggerBanneWithID(0);
    else
        platform::log::warning(object().path(), ": no ad trigger in the scene; the menu's banner is skipped");
    platform::Engine::current().require<platform::Analytics>().progression("start", "Main Menu");
}

void CanvasMenu::onDestroy() {
    // Clears the pointer only while it is still this menu's: if another menu has started in the
    // meantime, its registration stays.
    if (instance.get() == this) instance = {};
}

void CanvasMenu::click() {
    if (platform::AudioSource* source = audioSource.get()) source->playOnce(buttonSound);
}

void CanvasMenu::BtnSound() {
    if (Preferences::Instance().Sound() != 2) click();
}

void CanvasMenu::BtnPlay(platform::ObjectRef) {
    click();
    canvas_menu::show(dailMainMenu, false);
    canvas_menu::show(robots, true);
    canvas_menu::show(RobotSelectionPanel, true);
}

void CanvasMenu::BtnExit(platform::ObjectRef) {
    click();
    canvas_menu::show(dailMainMenu, false);
    canvas_menu::show(dailExit, true);
}

void CanvasMenu::BtnExitYes() {
    click();
    platform::Engine::current().require<platform::Device>().quit();
}

void CanvasMenu::BtnExitNo() {
    click();
    canvas_menu::show(dailMainMenu, true);
    canvas_menu::show(dailExit, false);
}

void CanvasMenu::BtnMainMenu() {
    click();
    canvas_menu::show(dailMainMenu, true);
    canvas_menu::show(dailLevelSelection, false);
}

void CanvasMenu::RateNow() {
    click();
    platform::Engine::current().require<platform::Device>().openAddress(rateUsLink);
}

void CanvasMenu::MoreGames() {
    click();
    platform::Engine::current().require<platform::Device>().openAddress(moreGamesLink);
}

// Opens the settings on top of the main menu, which is not hidden, and clicks through BtnSound, so
// unlike click() it stays silent with sound off.
void CanvasMenu::settingBtn() {
    BtnSound();
    canvas_menu::show(settingPanel, true);
}

// Changes only what is seen and active, never the stored setting. The picture needs a button with
// an Image on its object; soundObject follows `on` even when either is absent.
void CanvasMenu::showSwitch(bool on) {
    if (platform::Button* button = soundBtn.get()) {
        if (platform::Image* picture = button->object().getComponent<platform::Image>())
            picture->sprite = on ? soundOn : soundOff;
    }
    canvas_menu::show(soundObject, on);
}

// Brings the switch in line with the stored setting without writing it. A value other than 0, 1 or
// 2 leaves the switch as it stands.
void CanvasMenu::MenuSoudFun() {
    const int setting = Preferences::Instance().Sound();
    if (setting == 0 || setting == 1)
        showSwitch(true);
    else if (setting == 2)
        showSwitch(false);
}

// Flips the setting and then the switch. 0 counts as on but is never written back: starting from
// 0, three presses store 2, 1 and 2.
void CanvasMenu::sound() {
    BtnSound(); // with the setting as it was: turning sound off clicks, turning it on does not
    Preferences& record = Preferences::Instance();
    const int setting = record.Sound();
    if (setting == 0 || setting == 1) {
        record.SetSound(2);
        showSwitch(false);
    } else if (setting == 2) {
        record.SetSound(1);
        showSwitch(true);
    }
}

// Stores the value as given, with no clamping. A stored 0 counts as unset, so the next onStart
// replaces it with 2.5.
void CanvasMenu::CameraSensitivity(float value) {
    canvas_menu::store().setFloat(PreferenceKeys::CameraSensitivity, value);
}
