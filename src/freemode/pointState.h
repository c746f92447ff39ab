#pragma once
// What a spawn point of the city knows about itself: whether it is taken by a pickup or a mission giver,
// and the car standing on it.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"

class pointState : public platform::Component {
  public:
    bool owned = false;
    bool powerGet = false;        // a pickup stands here, or stood here less than 5 s ago
    bool MissionGenerate = false; // a mission giver stands here, or stood here less than 5 s ago
    platform::ObjectRef carOn;
};
