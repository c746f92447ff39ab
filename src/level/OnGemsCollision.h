/*
 * Supplies the payment, image and particles, while TimedPickup handles the touch and the removal.
 */
#pragma once
// A gem pickup: 5 gems.
#include "level/TimedPickup.h"

class OnGemsCollision : public TimedPickup {
public:
    platform::ObjectRef gemimg, _particles;

protected:
    void pay() override;
    platform::ObjectRef image() const override { return gemimg; }
    platform::ObjectRef particles() const override { return _particles; }
};
