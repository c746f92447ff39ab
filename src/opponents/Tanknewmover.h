#pragma once
// Keeps a tank's navigation agent heading for the avatar form the player is in. With no form shown it
// holds still until one is.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class Tanknewmover : public platform::Component {
  public:
    platform::ObjectRef M_Player;

    void onFrame() override;

  private:
    bool warnedNoAgent_ = false;
};
