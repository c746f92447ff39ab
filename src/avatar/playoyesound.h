#pragma once
// A shout every 10 s. The sound object is only ever shown here, so it shouts again only if it hides itself
// in between.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class playoyesound : public platform::Component {
  public:
    static constexpr double shoutInterval = 10.0;

    platform::ObjectRef OyyeSound;

    void onStart() override;

  private:
    platform::Sequence shoutLoop();
};
