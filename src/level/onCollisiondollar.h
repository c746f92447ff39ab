/*
 * Supplies the payment, image and particles, while TimedPickup handles the touch and the removal.
 */
#pragma once
// A cash pickup: 20 coins.
#include "level/TimedPickup.h"

class onCollisiondollar : public TimedPickup {
public:
    platform::ObjectRef dollarimg, coinParticle;

protected:
    void pay() override;
    platform::ObjectRef image() const override { return dollarimg; }
    platform::ObjectRef particles() const override { return coinParticle; }
};
