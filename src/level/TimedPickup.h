#pragma once
// What the cash and gem pickups share: the avatar's hit box takes one once, its collected image and
// particles show, and a second of real time later the pickup is removed.
#include "platform/core/Component.h"

class TimedPickup : public platform::Component {
public:
    void onTriggerEntry(const platform::Contact& contact) override;

protected:
    // Pays into the balance; called once.
    virtual void pay() = 0;
    virtual platform::ObjectRef image() const = 0;
    virtual platform::ObjectRef particles() const = 0;

private:
    platform::Sequence removeSoon();
    bool taken_ = false;
};
