#pragma once
// Shows the story panel of the play mode: the LM campaign's, the TM campaign's or the common one, except
// before the opening story of the first mission level.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class initialstoyhandlerscript : public platform::Component {
  public:
    static platform::Ref<initialstoyhandlerscript> instance;
    platform::ObjectRef storycm, storylm, storyThirdMode;

    void onStart() override;
    void onDestroy() override;
    void displaystory();
};
