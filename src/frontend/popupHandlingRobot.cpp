/*
 * Supplies what sets this offer apart from the shared OfferPanel: a constant row and the change of
 * form.
 */
#include "frontend/popupHandlingRobot.h"

#include "avatar/switchPlayerSc.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"

DECLARE_OFFER_PANEL(popupHandlingRobot)

const OfferRow& popupHandlingRobot::row() const {
    // Static, because the caller gets a reference that must outlive the call.
    static const OfferRow offer{
        2, PreferenceKeys::RobotOffer, {PreferenceKeys::DeerOffer, PreferenceKeys::CarOffer}, -1};
    return offer;
}

void popupHandlingRobot::switchForm(switchPlayerSc& switcher) {
    // Any stored value other than 1 takes the turToRb branch.
    if (platform::Engine::current().require<platform::PreferencesStore>().getInt(
            PreferenceKeys::CarOfferPanel) == 1)
        switcher.carToRb();
    else
        switcher.turToRb();
}
