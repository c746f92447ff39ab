/*
 * Supplies what sets this offer apart from the shared OfferPanel: a constant row and a single,
 * unconditional change of form.
 */
#include "frontend/popupHandlingcar.h"

#include "avatar/switchPlayerSc.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"

DECLARE_OFFER_PANEL(popupHandlingcar)

const OfferRow& popupHandlingcar::row() const {
    // Static, because the caller gets a reference that must outlive the call.
    static const OfferRow offer{
        3, PreferenceKeys::CarOffer, {PreferenceKeys::DeerOffer, PreferenceKeys::RobotOffer}, 1};
    return offer;
}

void popupHandlingcar::switchForm(switchPlayerSc& switcher) {
    switcher.rbToCAr();
}
