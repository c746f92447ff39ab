#include "frontend/CanvasMenu.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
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
        .op("BtnSound", &CanvasMenu::BtnSound);
}

void CanvasMenu::onDestroy() {
    if (instance.get() == this) instance = {};
}

void CanvasMenu::click() {
    if (platform::AudioSource* source = audioSource.get()) source->playOnce(buttonSound);
}

void CanvasMenu::BtnSound() {
    if (Preferences::Instance().Sound() != 2) click();
}
