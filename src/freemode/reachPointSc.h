#pragma once
// A point to reach in the open city: reaching it shows its message, swaps what the level shows and takes
// the marker away.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

#include <string>
#include <vector>

class reachPointSc : public platform::Component {
  public:
    static bool reachPoint;

    platform::ObjectRef btnToTransform;
    std::string msgTodisplay;
    std::vector<platform::ObjectRef> thingsToOff, showThingsArray;

    void onStart() override;
    void onTriggerEntry(const platform::Contact& contact) override;

    // The delayed half of reaching the point; runs although the marker is hidden by then.
    void showThings();
};
