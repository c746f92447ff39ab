#pragma once
// The splash scene's other switch: the main menu after `mPlaySceneInSeconds` of game time.
#include "platform/core/Component.h"

class StartNextScene : public platform::Component {
public:
    float mPlaySceneInSeconds = 6.0f;
    void onStart() override { startSequence(PlayScene()); }

private:
    platform::Sequence PlayScene();
};
