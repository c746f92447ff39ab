#pragma once
// The robot garage: browses the roster one robot at a time, buys locked robots with coins and selects an
// owned one for play.
#include "platform/core/Component.h"

#include <vector>

namespace platform {
class Button;
class Image;
class Text;
} // namespace platform
class RobotState;

class RobotSelection : public platform::Component {
  public:
    std::vector<platform::ObjectRef> Robots; // each carries a RobotState
    platform::Ref<platform::Button> selectBtn, BuyBtn;
    platform::Ref<platform::Text> UserCash, RobotPrice, robotName;
    platform::ObjectRef buyPanel, InsufficientPanel, RobotSelectionPanel, ModeSelectionPanel, MainMenuPanel;
    platform::Ref<platform::Image> damage, Power, HealthImage, speedImage, LockImage;
    int count = 0;
    platform::ObjectRef robotsObject;
    platform::Ref<platform::Image> priceShowImage;
    static platform::Ref<RobotSelection> instance;

    void onStart() override;
    void onDestroy() override;

    void Next();
    void Previous();
    void BuyFun();
    void BuyYes();
    void buyNo();
    void InsufficientOk();
    void SelectBtn();
    void Back();
    void Show();

  private:
    // Shows the robot in use (`CarId`), so Select without browsing keeps it; the first robot when that
    // one is not owned.
    void showRobotInUse();
    // The roster entry at `count`, or nullptr (with a warning) when there is none.
    RobotState* shown() const;
};
