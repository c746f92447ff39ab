#pragma once
// The loading scene: loads `sceneToLoad` in the background behind a filling bar, and switches to it once
// the bar has run to full.
#include "platform/core/Component.h"

#include <memory>
#include <string>

namespace platform {
class Image;
class SceneLoad;
} // namespace platform

class Loading : public platform::Component {
public:
    std::string sceneToLoad = "GamePlay";
    platform::Ref<platform::Image> fillImag;
    std::shared_ptr<platform::SceneLoad> async;

    void onStart() override;
    void _Loading();
    float progress() const;
};
