#pragma once
// A teleport pad. What stands on its trigger is sent to one of the destination pads, at once, after a
// wait or when a button goes down. The pad it lands on is told that the subject has just arrived, so the
// subject is not sent straight back; it has to step off and on again first.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <string>
#include <vector>

namespace platform {
class AudioSource;
}

class CustomTeleporter : public platform::Component {
  public:
    bool instantTeleport = false;
    bool randomTeleport = false;
    bool buttonTeleport = false;
    std::string buttonName;
    bool delayedTeleport = false;
    float teleportTime = 3.0f;
    std::string objectTag = "if empty, any object will tp";
    std::vector<platform::ObjectRef> destinationPad;
    float teleportationHeightOffset = 1.0f;
    bool arrived = false;
    platform::Ref<platform::AudioSource> teleportSound;
    platform::Ref<platform::AudioSource>
        teleportPadSound; // kept for the scenes; the pad plays nothing itself
    bool teleportPadOn = true;

    float timeLeft() const { return curTeleportTime; }
    bool isInside() const { return inside; }
    platform::ObjectRef currentSubject() const { return subject; }

    void onStart() override;
    void onFrame() override;
    void onTriggerEntry(const platform::Contact& contact) override;
    void onTriggerExit(const platform::Contact& contact) override;

  private:
    bool accepts(const platform::Contact& contact) const;
    void teleport();

    float curTeleportTime = 0.0f;
    bool inside = false;
    platform::ObjectRef subject;
    bool warned = false; // a pad with nowhere to send to says so once per visit, not every frame
};
