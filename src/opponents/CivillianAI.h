#pragma once
// A pedestrian that reacts to the avatar: when the avatar's hit box comes into its trigger it stops where it
// is, makes one of four gestures and, at most once every 5 s, says something. Once the avatar has been gone
// for 18 s it walks on along its points, slowly (the speed the avatar's leaving gave it).
#include "platform/core/Component.h"
#include "platform/core/Handles.h"
#include "platform/core/Sequence.h"

namespace platform {
class AnimationController;
}

class CivillianAI : public platform::Component {
  public:
    bool Female = false;

    void falsenavagent();

    bool canSpeak() const { return played; }
    bool walkingOnLater() const { return walkOn_.running(); }

    void onStart() override;
    void onTriggerEntry(const platform::Contact& contact) override;
    void onTriggerExit(const platform::Contact& contact) override;

  private:
    platform::Sequence speechPause();
    platform::Sequence walkOnAgain();
    void setAgentSpeed(float speed);

    platform::Ref<platform::AnimationController> AnimationController;
    bool played = true;
    platform::SequenceHandle walkOn_;
};
