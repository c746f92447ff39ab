#pragma once
// The player-selection button: closes the selection dialog and shows the loading panel.
#include "platform/core/Component.h"

class PlayerSelection : public platform::Component {
  public:
    platform::ObjectRef dailPlayerSelection, loading;

    void PressPlayer(int levelNo);
};
