#pragma once
// One of the settings' Easy, Normal and Hard buttons: pressed, it keeps its difficulty as the player's
// choice; its colour marks whether it is the one in use, so the player sees the choice before making one.
#include "platform/core/Component.h"
#include "platform/core/Value.h"

class DifficultyChoice : public platform::Component {
  public:
    int difficulty = 1; // the stored difficulty this button chooses
    platform::Color chosenColor{0.2f, 0.62f, 0.3f, 1.0f};
    platform::Color otherColor{0.16f, 0.45f, 0.85f, 1.0f};

    void Choose();

    void onEnabled() override;
    void onLateFrame() override;
    std::string checkFields() const override;

  private:
    void mark();
};
