#pragma once
// The transformation showcase: each robot of the list in turn stands, is hit and transforms robot to deer
// to robot to car to robot, for a camera of its own, round and round while it is enabled.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <vector>

namespace platform {
class AudioSource;
}

class deerMainLiveHandler : public platform::Component {
  public:
    int count = 0;
    std::vector<platform::ObjectRef> simpleRobots, robotTodeer, robotToCar;
    platform::ObjectRef robotPosition, cameraPosition;
    platform::ObjectRef selectionCamera;
    platform::Ref<platform::AudioSource> hitSound, robotToCars, carToRobots, robotToDeers, deerToRobots;
    platform::ObjectRef livecars;

    void onEnabled() override;
    void onDisabled() override;

  private:
    platform::Sequence mainLive();
    platform::SceneObject* entry(const std::vector<platform::ObjectRef>& list, const char* name) const;
    void play(const platform::Ref<platform::AudioSource>& sound) const;

    platform::SequenceHandle live_;
};
