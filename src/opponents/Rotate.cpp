#include "opponents/Rotate.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

DECLARE_COMPONENT(Rotate, platform::Component) {
    type.readOnly("angle", &Rotate::eulerAngles);
}

void Rotate::onStart() {
    angle = object().eulerAngles();
}

void Rotate::onFrame() {
    // Kept apart from the object's rotation, so the angle grows without the wrap of reading it back.
    angle.y += degreesPerSecond * static_cast<float>(platform::Time::delta());
    object().setEulerAngles(angle);
}
