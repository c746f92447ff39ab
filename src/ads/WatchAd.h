#pragma once
// A button that plays a rewarded video for 1000 coins.
#include "platform/core/Component.h"
#include "platform/services/AdMediation.h"

class WatchAd : public platform::Component {
public:
    void onStart() override;
    void onDestroy() override { completed_.reset(); }
    void CallReward();
    void GiveReward();

private:
    platform::AdSubscription completed_;
};
