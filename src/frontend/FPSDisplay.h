#pragma once
// The average frame rate over the whole run, as "N FPS".
#include "platform/core/Component.h"

namespace platform {
class Text;
}

class FPSDisplay : public platform::Component {
public:
    int avgFrameRate = 0;
    platform::Ref<platform::Text> display_Text;
    void onFrame() override;
};
