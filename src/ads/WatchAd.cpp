/*
 * Starts a rewarded video on request and pays 1000 coins once the service reports one completed.
 * The payment hangs on the subscription made in onStart, not on the call that opens the video.
 */
#include "ads/WatchAd.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "progress/Balances.h"

DECLARE_COMPONENT(WatchAd, platform::Component) {
    type.op("CallReward", &WatchAd::CallReward).op("GiveReward", &WatchAd::GiveReward);
}

void WatchAd::onStart() {
    // The callback tests this reference before paying.
    platform::Ref<WatchAd> self(this);
    completed_ = platform::Engine::current().require<platform::AdMediation>().onRewardedCompleted([self] {
        if (WatchAd* w = self.get()) w->GiveReward();
    });
}

// Shown without asking first whether a video is ready: the service decides.
void WatchAd::CallReward() {
    platform::Engine::current().require<platform::AdMediation>().showRewarded(0);
}

void WatchAd::GiveReward() {
    Balances::earn(Currency::Coins, 1000);
}
