/*
 * Passes a scene's ad requests on to the engine's AdMediation service, with one banner view, made
 * at creation, serving both banner calls. Starting subscribes to the service's events before it
 * asks for the first ads, so an interstitial that is shown or fails is followed by a request for
 * the next. Destruction drops the subscriptions and gives up the shared Instance.
 */
#include "ads/AdsManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"

platform::Ref<AdsManager> AdsManager::Instance;

DECLARE_COMPONENT(AdsManager, platform::Component) {
    type.op("ShowInterstitial", &AdsManager::ShowInterstitial)
        .op("ShowBanner", &AdsManager::ShowBanner)
        .op("HideBanner", &AdsManager::HideBanner)
        .staticField("Instance", &AdsManager::Instance);
}

int AdsManager::placementFor(int adId) {
    switch (adId) {
    case 0:
        return 1; // main menu
    case 1:
        return 2; // selection screens
    case 2:
        return 6; // pause
    case 3:
        return 5; // failure
    case 4:
        return 4; // success
    default:
        return -1;
    }
}

void AdsManager::onCreate() {
    // Registered already at creation, so triggers enabled during the same load can reach it.
    Instance = this;
    bannerView = platform::Engine::current().require<platform::AdMediation>().createBannerView();
}

// Claims Instance again without a test, so among several managers the last one to start holds it.
void AdsManager::onStart() {
    Instance = this;
    platform::AdMediation& ads = platform::Engine::current().require<platform::AdMediation>();
    // Captures nothing and looks the service up on each event, so it does not depend on this
    // manager.
    auto loadNext = [](int) {
        platform::AdMediation& service = platform::Engine::current().require<platform::AdMediation>();
        if (service.present()) service.loadInterstitial();
    };
    shown_ = ads.onInterstitialShown(loadNext);
    failed_ = ads.onInterstitialFailed(loadNext);
    // A rewarded video is used up however it ends: the next one is asked for, so whatever offers videos
    // in this scene can offer another.
    rewardedClosed_ = ads.onRewardedClosed([] {
        platform::AdMediation& service = platform::Engine::current().require<platform::AdMediation>();
        if (service.present()) service.loadRewarded();
    });
    ads.loadInterstitial();
    ads.loadRewarded();
}

void AdsManager::onDestroy() {
    shown_.reset();
    failed_.reset();
    rewardedClosed_.reset();
    // A later manager may have taken Instance over; its registration must survive this one's end.
    if (Instance.get() == this) Instance = {};
}

// For example, ID 2 asks for placement 6, while ID 7 maps to -1 and returns. An ad that is not
// ready is only requested: this call shows nothing, and a later one may.
void AdsManager::ShowInterstitial(int ID) {
    platform::AdMediation& ads = platform::Engine::current().require<platform::AdMediation>();
    if (!ads.present()) return;
    const int placement = placementFor(ID);
    if (placement < 0) return;
    if (ads.isInterstitialReady(placement))
        ads.showInterstitial(placement);
    else
        ads.loadInterstitial();
}

void AdsManager::ShowBanner() {
    platform::Engine::current().require<platform::AdMediation>().showBanner(bannerView, 1);
}

void AdsManager::HideBanner() {
    platform::Engine::current().require<platform::AdMediation>().hideBanner(bannerView);
}
