/*
 * Lets a panel ask for ads by being enabled, and forwards banner calls. It keeps no link to the ad
 * manager: each request goes through whichever AdsManager is registered at that moment.
 */
#include "ads/MedioAdTriggererScript.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

platform::Ref<MedioAdTriggererScript> MedioAdTriggererScript::Instance;

DECLARE_COMPONENT(MedioAdTriggererScript, platform::Component) {
    type.field("adID", &MedioAdTriggererScript::adID)
        .field("isShowBanner", &MedioAdTriggererScript::isShowBanner)
        .op("TriggerAdWithID", &MedioAdTriggererScript::TriggerAdWithID)
        .op("TriggerBanneWithID", &MedioAdTriggererScript::TriggerBanneWithID)
        .op("hideBanner", &MedioAdTriggererScript::hideBanner)
        .staticField("Instance", &MedioAdTriggererScript::Instance);
}

namespace {
// Callers must test the result: with no manager registered they do nothing beyond the warning
// logged here.
AdsManager* manager() {
    AdsManager* m = AdsManager::Instance.get();
    if (!m) platform::log::warning("no ad manager in the scene: the ad call is skipped");
    return m;
}
} // namespace

void MedioAdTriggererScript::onCreate() { banneView = platform::Engine::current().require<platform::AdMediation>().createBannerView(); }

// Here isShowBanner only holds the interstitial back; a banner still needs its own call to
// TriggerBanneWithID.
void MedioAdTriggererScript::onEnabled() {
    if (!Instance) Instance = this;
    if (!isShowBanner) TriggerAdWithID(adID);
}

void MedioAdTriggererScript::onDestroy() {
    if (Instance.get() == this) Instance = {};
}

void MedioAdTriggererScript::TriggerAdWithID(int id) {
    if (AdsManager* m = manager()) m->ShowInterstitial(id);
}

// The id plays no part in the choice: ShowBanner takes no argument and uses placement 1.
void MedioAdTriggererScript::TriggerBanneWithID(int) {
    if (AdsManager* m = manager()) m->ShowBanner();
}

void MedioAdTriggererScript::hideBanner() {
    if (AdsManager* m = manager()) m->HideBanner();
}
