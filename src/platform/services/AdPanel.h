#pragma once
// What a player sees of the ad stand-in in a window: a full-screen panel while an ad is shown, with a
// close button; a rewarded video counts five seconds down before its button collects the reward. Closing
// a rewarded video before then closes it early, and nothing is paid. While the game shows its banner,
// `banner` is shown: a thin strip along the bottom edge that lets every touch through.
#include "platform/core/Component.h"

namespace platform {

class Text;

class AdPanel : public Component {
  public:
    static constexpr double rewardedSeconds = 5.0;

    ObjectRef panel;
    ObjectRef banner;
    Ref<Text> message;
    Ref<Text> buttonLabel;

    void onFrame() override;
    void Close();

  private:
    bool shown_ = false;
    double shownAt_ = 0;
};

} // namespace platform
