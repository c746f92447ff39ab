#pragma once
// A cash pickup: the avatar's hit box touching it pays 20 coins, shows the collected image and particles
// for a second of real time, then removes the pickup.
#include "platform/core/Component.h"

class onCollisiondollar : public platform::Component {
public:
    platform::ObjectRef dollarimg, coinParticle;
    void onTriggerEntry(const platform::Contact& contact) override;

private:
    platform::Sequence collected();
    bool paid_ = false;
};
