#pragma once
// Hides the reward popup it sits on; the scene binds it to the end of the popup's display.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class scoreOff : public platform::Component {
public:
    void objectOff() { object().setActive(false); }
};
