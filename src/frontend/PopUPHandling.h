#pragma once
// The deer's power offer: the avatar turns from robot to deer.
#include "frontend/OfferPanel.h"

class PopUPHandling : public OfferPanel {
  protected:
    const OfferRow& row() const override;
    void switchForm(switchPlayerSc& switcher) override;
};
