#pragma once
// The scene's side of the ad-mediation service: interstitials by game ad id, and the banner.
#include "platform/core/Component.h"
#include "platform/services/AdMediation.h"

class AdsManager : public platform::Component {
  public:
    static platform::Ref<AdsManager> Instance;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    void ShowInterstitial(int ID);
    void ShowBanner();
    void HideBanner();

    // The service's placement for a game ad id, or -1 for an id that shows nothing.
    static int placementFor(int adId);

  private:
    int bannerView = 0;
    platform::AdSubscription shown_, failed_, rewardedClosed_;
};
