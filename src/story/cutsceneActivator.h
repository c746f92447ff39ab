#pragma once
// Decides once, as the play scene is made, whether this level has the opening story: only the first
// mission-mode levels of a player who has not played story mode yet do.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class cutsceneActivator : public platform::Component {
  public:
    platform::ObjectRef cusscene, cf2;

    void onCreate() override;
};
