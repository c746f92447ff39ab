#pragma once
// The mode screen: the five play modes, the two modes sold for gems, the mode lock that mission progress
// opens, and the rewarded video that doubles the coin rewards of the levels that follow.
#include "platform/core/Component.h"
#include "platform/services/AdMediation.h"

#include <string>

namespace platform {
class AudioSource;
class Button;
class Text;
} // namespace platform

class ModeSelection : public platform::Component {
  public:
    platform::ObjectRef ModeSelectionPanel, LevelSelection, MissionSelection, PlayerSelectionPanel,
        loadingPanel, MissionSelectionLM, MissionSelectionTM;
    platform::Ref<platform::Text> userCash;
    platform::Ref<platform::Button> rewardedBtn;
    platform::ObjectRef NovideioPanel;
    platform::Ref<platform::AudioSource> src;
    std::string clip;
    platform::ObjectRef _sliderlm; // carries the slider
    platform::ObjectRef modelock;
    platform::Ref<platform::Text> gems;
    platform::ObjectRef tint, tint2, notenoughcoin;

    void onStart() override;
    void onDestroy() override;

    void LevelSimple();
    void MissionSelectionFun();
    void MissionSelectionFunLM();
    void MissionSelectionFunTM();
    void FreeMode();
    void Back();
    void DoubleReward();
    void NoVideo();
    void onClickThirdmodebuy();
    void onClickFourthmodebuy();
    void onRewardedVideoCompleted();

  private:
    void buyMode(int price, const char* flagKey, const platform::ObjectRef& cover);
    void openScreen(int mode, const platform::ObjectRef& screen);
    platform::AdSubscription rewardedVideo_;
};
