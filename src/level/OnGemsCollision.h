#pragma once
// A gem pickup: the avatar's hit box touching it adds 5 gems, shows the collected image and particles for a
// second of real time, then removes the pickup.
#include "platform/core/Component.h"

class OnGemsCollision : public platform::Component {
public:
    platform::ObjectRef gemimg, _particles;
    void onTriggerEntry(const platform::Contact& contact) override;

private:
    platform::Sequence collected();
    bool paid_ = false;
};
