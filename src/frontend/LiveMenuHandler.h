#pragma once
// The showcase behind the main menu: after `delay` a robot flips (with its sound) and walks off along its
// path, and only then is the Play button shown. Any key, click or tap while it runs ends it at once as it
// would have ended, Play shown, so a player never waits for the show. Leaving the menu puts the robot back
// where it stood.
#include "platform/core/Component.h"

#include <vector>

namespace platform {
class AudioSource;
} // namespace platform

class LiveMenuHandler : public platform::Component {
  public:
    float delay = 0;
    platform::ObjectRef robot; // carries a path follower
    std::vector<platform::ObjectRef> obejctToEnable, objectsToDisable;
    platform::ObjectRef selectionCam;
    platform::ObjectRef robotPosition; // holds the robot's pose while the show runs
    platform::ObjectRef playBtn;
    platform::Ref<platform::AudioSource> flipSound;

    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

    // The show's steps, scheduled by name.
    void startShow();
    void flip();
    void showPlay();

  private:
    enum class Stage { Waiting, Started, Done };
    Stage stage_ = Stage::Done;
};
