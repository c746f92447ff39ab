#pragma once
// The player's rank badge on the menus: beginner, intermediate or advanced by how far the mission and TM
// campaigns are unlocked, picked each time it is shown.
#include "platform/core/Component.h"

class playerStateHandler : public platform::Component {
  public:
    platform::ObjectRef beg, inter, advnce;

    enum class Rank { Beginner, Intermediate, Advanced };
    // Advanced past ten unlocked levels of either campaign, intermediate past five, else beginner.
    static Rank rankFor(int missionUnlock, int tmUnlock);

    void onEnabled() override;
};
