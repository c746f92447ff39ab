#pragma once
// An index a scene object keeps for whoever uses it as a spawn location.
#include "platform/core/Component.h"

class SpawnLocation : public platform::Component {
  public:
    int spawnIndex = 0;

    int GetIndex() const { return spawnIndex; }
    void SetIndex(int index) { spawnIndex = index; }
};
