#pragma once
// Brings a loaded play scene into play as a player would: the mode's story card read, the level-start
// panel's Play, the briefing's Start, a power notice tapped away. Until then the level waits and nothing
// fights, so a frame measured before it is not a frame of play.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace bench_support {

inline void startLevel(platform::Engine& engine) {
    for (const char* path : {"/Canvas/StoryPanels/Common/Ok", "/Canvas/StoryPanels/TM/Ok", "/Canvas/LevelStartPanel/Play",
                             "/Canvas/Hud/Start", "/Canvas/Hud/PowerNotices/Background"}) {
        platform::SceneObject* button = engine.findPath(path);
        if (!button || !button->activeInHierarchy()) continue;
        if (auto* tap = button->getComponent<platform::Button>()) tap->tap();
        engine.frame(1.0 / 60.0);
    }
}

} // namespace bench_support
