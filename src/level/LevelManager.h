#pragma once
// A campaign's level holder: on start it switches on the current level of its campaign and every other
// level off. With `isTesting` it plays `TestLevel` instead, writing it into the record first.
#include "platform/core/Component.h"

#include <vector>

class LevelManager : public platform::Component {
public:
    std::vector<platform::ObjectRef> Levels;
    bool isTesting = false;
    int TestLevel = 1;

    void onStart() override;

protected:
    virtual int currentLevel() const;
    virtual void storeLevel(int level);
};

// The holder of the mission, LM and TM campaigns: keyed by the level number of whichever is played.
class LevelManagerMissions : public LevelManager {
protected:
    int currentLevel() const override;
    void storeLevel(int level) override;
};
