#pragma once
// Decides once, as the play scene is made, whether this level has the opening story: only the first
// mission-mode levels of a player who has not played story mode yet do. A mission level without it starts
// at once, as the story would have started it when it does not play.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class cutsceneActivator : public platform::Component {
  public:
    platform::ObjectRef cusscene, cf2;

    void onCreate() override;
    void onStart() override;

  private:
    bool startsLevel_ = false;
};
