#pragma once
// On an opponent: its destruction counts a kill (LM campaign and rescue levels).
#include "platform/core/Component.h"

class EnemyKillCounter : public platform::Component {
public:
    void onDestroy() override;
};

// On an opponent of a story level without a rescue: its destruction counts toward the level's end.
class KillCounWitoutRes : public platform::Component {
public:
    void onDestroy() override;
};
