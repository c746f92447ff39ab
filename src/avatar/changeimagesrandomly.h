#pragma once
// The level-start panel of free mode and the TM campaign: it holds the level at time scale 0 behind one of
// its pictures, drawn at random, until the player presses on; then it hands the robot's controls over, has
// the camera placed behind the avatar once, and runs the level set-up. In the LM campaign it never shows.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <string>
#include <vector>

namespace platform {
class Image;
class OrbitCamera;
} // namespace platform

class changeimagesrandomly : public platform::Component {
  public:
    std::vector<std::string> imgs; // sprites of content/sprites
    platform::Ref<platform::Image> baseimg;
    platform::ObjectRef robotcontrol;
    int num = 0;

    // How long after the hand-over the camera is put behind the avatar, and how long that takes.
    static constexpr double setCamDelay = 1.0;
    static constexpr double placeCamSeconds = 0.2;

    void onEnabled() override;
    void onStart() override;

    void enabletime();
    void falserbcontrols();
    void setCam();
    void disableScript();

    // The mission and LM levels that start with the robot's controls hidden.
    static bool startsWithoutControls(int missionLevel, int lmLevel);

  private:
    platform::Ref<platform::OrbitCamera> camera_;
};
