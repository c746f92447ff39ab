/*
 * Mirrors the ad service's state into scene objects each frame and passes the player's button
 * press back to it. onFrame() notes when an ad first appears, and Close() measures from that same
 * time to choose between finishing the ad and closing it early.
 */
#include "platform/services/AdPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AdMediation.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace platform {

DECLARE_COMPONENT(AdPanel, Component) {
    type.field("panel", &AdPanel::panel)
        .field("banner", &AdPanel::banner)
        .field("message", &AdPanel::message)
        .field("buttonLabel", &AdPanel::buttonLabel)
        .op("Close", &AdPanel::Close);
}

void AdPanel::onFrame() {
    Engine& engine = Engine::current();
    const AdMediation& ads = engine.require<platform::AdMediation>();
    // An unset reference is skipped, and setActive() is called only when the state differs, not
    // every frame.
    if (SceneObject* b = banner.get(); b && b->activeSelf() != ads.bannerShown())
        b->setActive(ads.bannerShown());
    const std::optional<ShownAd> ad = ads.shownAd();
    // Must run before shown_ is updated: the old value is what reveals that the ad has just
    // appeared.
    if (ad && !shown_) shownAt_ = engine.clock().realTime();
    shown_ = ad.has_value();
    if (SceneObject* p = panel.get(); p && p->activeSelf() != shown_) p->setActive(shown_);
    if (!ad) return;
    const bool rewarded = ad->kind == AdKind::Rewarded;
    // Rounded up for display, so 4.2 seconds left reads as 5 and the text does not reach 0 before
    // "Reward ready".
    const double left = rewardedSeconds - (engine.clock().realTime() - shownAt_);
    if (Text* t = message.get())
        t->text = rewarded ? (left > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left)))
                                       : "Reward ready")
                           : "Advertisement";
    if (Text* t = buttonLabel.get()) t->text = rewarded && left <= 0 ? "Collect" : "Close";
}

void AdPanel::Close() {
    Engine& engine = Engine::current();
    const std::optional<ShownAd> ad = engine.require<platform::AdMediation>().shownAd();
    if (!ad) return;
    // An interstitial can be dismissed at any moment and still counts as finished. The small
    // allowance keeps rounding in the time difference from costing a reward right at five seconds.
    const bool watched =
        ad->kind == AdKind::Interstitial || engine.clock().realTime() - shownAt_ >= rewardedSeconds - 1e-6;
    if (watched)
        engine.require<platform::AdMediation>().finishShown();
    else
        engine.require<platform::AdMediation>().closeShown();
}

} // namespace platform
