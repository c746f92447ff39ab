#pragma once
// Places mission givers at the spawn points near it: one giver at a time, on a point that has had none for
// at least 5 s, and none while a giver's mission runs.
#include "platform/core/Component.h"
#include "platform/core/Handles.h"
#include "platform/core/Sequence.h"

#include <vector>

class spawnMissionElement : public platform::Component {
  public:
    std::vector<platform::ObjectRef> pointsTospawn;
    std::vector<platform::TemplateRef> EnemiesForSpwan;
    platform::ObjectRef Enemy;
    float spawnDistance = 60.0f;
    platform::ObjectRef tempObj;
    float dis = 0.0f;
    bool one = false;

    void onStart() override;

    void powersFun();

    // Givers stand this far along world x from their point.
    static constexpr float giverOffset = 6.0f;

  private:
    void tryPoint(const platform::ObjectRef& pointRef);
    platform::Sequence checkObjOne();
};
