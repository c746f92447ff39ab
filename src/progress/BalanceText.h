#pragma once
// A coin or gem count on screen: the text on this object shows the balance in the store whenever it is
// shown, and follows it from frame to frame, whoever changed it (a purchase, a reward, a video, a pickup).
// So no screen has to remember to refresh its count after each change.
#include "platform/core/Component.h"

#include <string>

class BalanceText : public platform::Component {
  public:
    std::string currency = "coins"; // "coins" or "gems"

    std::string checkFields() const override;
    void onEnabled() override;
    void onLateFrame() override;

  private:
    void refresh();
};
