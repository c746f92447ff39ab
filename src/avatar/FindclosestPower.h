#pragma once
// Places power pickups at the spawn points near it, at most three at a time (one per slot), and frees a
// point again 5 s after its pickup is gone. A hidden pickup still holds its slot.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"
#include "platform/core/Sequence.h"

#include <vector>

class pointState;

class FindclosestPower : public platform::Component {
  public:
    std::vector<platform::ObjectRef> pointsTospawn;
    std::vector<platform::TemplateRef> EnemiesForSpwan;
    platform::ObjectRef Enemy, Enemy2, Enemy3;
    float spawnDistance = 0;
    platform::ObjectRef tempObj, temp2, temp3;
    bool one = false, two = false, three = false;

    void onStart() override;
    void onEnabled() override;

    // Runs 5 s after the start and then every 10 s.
    void powersFun();

    // The release of slots 1, 2 and 3: the slot's flag goes at once, its point 5 s later.
    platform::Sequence checkObjOne();
    platform::Sequence checkObjTwo();
    platform::Sequence checkObjThree();

  private:
    struct Slot {
        platform::ObjectRef& pickup;
        platform::ObjectRef& point;
        bool& placed;
    };
    Slot slot(int index);
    void startRelease(int index);
    platform::Sequence release(int index);
    pointState* stateOf(const platform::ObjectRef& point) const;

    platform::SequenceHandle releasing_[3];
    mutable bool badPointNamed_ = false;
};
