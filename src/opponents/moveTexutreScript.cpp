/*
 * Derives the offset from the total running time instead of adding to it each frame, so the pace
 * does not depend on the frame rate: at 0.5 a second, 3 s give 1.5. The renderer is looked up
 * once, in onStart, and without it onFrame does nothing.
 */
#include "opponents/moveTexutreScript.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

DECLARE_COMPONENT(moveTexutreScript, platform::Component) {
    type.readOnly("scrollSpeed", &moveTexutreScript::speed);
}

void moveTexutreScript::onStart() {
    rend = object().getComponent<platform::MeshRenderer>();
    if (!rend) platform::log::warning(object().path(), ":moveTexutreScript: no renderer to scroll");
}

void moveTexutreScript::onFrame() {
    if (platform::MeshRenderer* r = rend.get())
        r->material().mainTextureOffset = {static_cast<float>(platform::Time::sinceStart()) * scrollSpeed,
                                           0.0f};
}
