#pragma once
// A short-lived effect: gone after `time` seconds, or at once when anything touches its trigger. Its sound
// plays at a random pitch so that many of them do not sound alike.
#include "platform/core/Component.h"

class DestroyParticle : public platform::Component {
  public:
    float time = 3.0f;

    void onStart() override;
    void onTriggerEntry(const platform::Contact& contact) override;
};
