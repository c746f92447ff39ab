#pragma once
// Shows the story panel of the play mode: the LM campaign's, the TM campaign's or the common one, except
// before the opening story of the first mission level.
//
// A level starts one thing at a time: while a story card is up, what comes after it (`afterStory`: the
// level-start panel, the briefing and its Start) is held hidden, and in the LM campaign the reveal panels
// wait behind the card too. Closing the card brings them back.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

class initialstoyhandlerscript : public platform::Component {
  public:
    static platform::Ref<initialstoyhandlerscript> instance;
    platform::ObjectRef storycm, storylm, storyThirdMode;
    std::vector<platform::ObjectRef> afterStory;

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;
    void displaystory();

  private:
    void holdFor(const platform::ObjectRef& card);
    platform::ObjectRef card_;              // the card being read
    std::vector<platform::ObjectRef> held_; // hidden for it, shown again when it closes
    bool revealAfterCard_ = false;
};
