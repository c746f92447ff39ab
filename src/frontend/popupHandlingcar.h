#pragma once
// The car's power offer: the avatar turns from robot to car.
#include "frontend/OfferPanel.h"

class popupHandlingcar : public OfferPanel {
  protected:
    const OfferRow& row() const override;
    void switchForm(switchPlayerSc& switcher) override;
};
