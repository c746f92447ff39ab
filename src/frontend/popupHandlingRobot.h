#pragma once
// The robot's power offer: the avatar turns back into the robot from the car when the car's panel was the
// last one opened, from the deer otherwise.
#include "frontend/OfferPanel.h"

class popupHandlingRobot : public OfferPanel {
  protected:
    const OfferRow& row() const override;
    void switchForm(switchPlayerSc& switcher) override;
};
