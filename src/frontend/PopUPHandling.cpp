/*
 * Fills in the two hooks of OfferPanel: a constant row of offer data, and a form change that calls
 * rbToTurtle on the switcher it is handed.
 */
#include "frontend/PopUPHandling.h"

#include "avatar/switchPlayerSc.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"

DECLARE_OFFER_PANEL(PopUPHandling)

const OfferRow& PopUPHandling::row() const {
    // Static, so the returned reference stays valid after the call.
    static const OfferRow offer{
        1, PreferenceKeys::DeerOffer, {PreferenceKeys::RobotOffer, PreferenceKeys::CarOffer}, 0};
    return offer;
}

void PopUPHandling::switchForm(switchPlayerSc& switcher) {
    switcher.rbToTurtle();
}
