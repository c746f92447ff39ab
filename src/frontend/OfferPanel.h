#pragma once
// What the three power-offer panels of free mode share: five tiers to accept, each a kill mission of
// tier + 2 kills in the panel's form. A panel differs from the others only in its row of the table below
// and in the form switch it asks for.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

class switchPlayerSc;

struct OfferRow {
    int render;             // "Render" once accepted: 1 deer, 2 robot, 3 car
    const char* selector;   // the key that takes the tier
    const char* cleared[2]; // the other forms' selectors, cleared when the panel shows
    int carPlayerOnShow;    // "CarPlayer" when the panel shows; -1 leaves it
};

class OfferPanel : public platform::Component {
  public:
    platform::ObjectRef target;
    std::vector<platform::ObjectRef> deerParticlespickup, robotParticlespickup, carParticlespickup;

    void onEnabled() override;
    void onDisabled() override;

    void onAcceptClick() { accept(1); }
    void onAcceptClick2() { accept(2); }
    void onAcceptClick3() { accept(3); }
    void onAcceptClick4() { accept(4); }
    void onAcceptClick5() { accept(5); }

  protected:
    virtual const OfferRow& row() const = 0;
    virtual void switchForm(switchPlayerSc& switcher) = 0;

  private:
    void accept(int tier);
};

// Declares the panel fields and accept operations on a concrete panel type.
#define DECLARE_OFFER_PANEL(Type)                                                                            \
    DECLARE_COMPONENT(Type, platform::Component) {                                                           \
        type.field("target", &Type::target)                                                                  \
            .field("deerParticlespickup", &Type::deerParticlespickup)                                        \
            .field("robotParticlespickup", &Type::robotParticlespickup)                                      \
            .field("carParticlespickup", &Type::carParticlespickup)                                          \
            .op("onAcceptClick", &Type::onAcceptClick)                                                       \
            .op("onAcceptClick2", &Type::onAcceptClick2)                                                     \
            .op("onAcceptClick3", &Type::onAcceptClick3)                                                     \
            .op("onAcceptClick4", &Type::onAcceptClick4)                                                     \
            .op("onAcceptClick5", &Type::onAcceptClick5);                                                    \
    }
