#pragma once
// The main menu of the menu scene: coin balance, Play, Exit and its dialog, the settings (sound switch,
// camera sensitivity) and the two web links. Every other screen of the scene clicks through `BtnSound`.
#include "platform/core/Component.h"

#include <string>

namespace platform {
class AudioSource;
class Button;
class Slider;
class Text;
} // namespace platform

class CanvasMenu : public platform::Component {
  public:
    platform::ObjectRef dailMainMenu, dailExit, dailLevelSelection, loading, RobotSelectionPanel,
        settingPanel, robots;
    platform::Ref<platform::AudioSource> audioSource;
    std::string buttonSound = "ui_click";
    std::string soundOff, soundOn;
    platform::Ref<platform::Button> soundBtn;
    static platform::Ref<CanvasMenu> instance;
    platform::ObjectRef soundObject;
    std::string rateUsLink, moreGamesLink;
    platform::Ref<platform::Slider> sensitivitySlider;
    platform::Ref<platform::Text> CoinText;

    void onStart() override;
    void onDestroy() override;

    // The scene object argument of these two is the button's own binding argument, and is not used.
    void BtnPlay(platform::ObjectRef ignored);
    void BtnExit(platform::ObjectRef ignored);
    void BtnExitYes();
    void BtnExitNo();
    void BtnMainMenu();
    void RateNow();
    void MoreGames();
    void settingBtn();
    void sound();
    void CameraSensitivity(float value);
    // Plays the click unless sound is off; the other screens of the menu scene click through this.
    void BtnSound();
    void MenuSoudFun();

  protected:
    // The main menu's own buttons click whatever the sound setting is.
    void click();

  private:
    void showSwitch(bool on);
};
