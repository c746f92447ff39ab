#pragma once
// Asks for an interstitial each time its panel opens (unless it is a banner-only trigger), and carries the
// banner calls of the scene. The first trigger enabled while none is registered becomes `Instance`.
#include "platform/core/Component.h"

class MedioAdTriggererScript : public platform::Component {
public:
    static platform::Ref<MedioAdTriggererScript> Instance;

    int adID = 0;
    bool isShowBanner = false;

    void onCreate() override;
    void onEnabled() override;
    void onDestroy() override;

    void TriggerAdWithID(int adID);
    void TriggerBanneWithID(int adID);
    void hideBanner();

private:
    int banneView = 0;
};
