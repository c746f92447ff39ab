#pragma once
// The LM campaign's story panels: the reveal panel of the level's enemies, chosen by level number; its
// buttons give the game its time back and set the level up.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class initialstoyhandlerscriptLm : public platform::Component {
  public:
    platform::ObjectRef p1, p2, p3;

    void onStart() override;
    void onEnabled() override;
    void enabletime();
    void falserbcontrols();
};
