/*
 * Hands its object to the scene's current MeshShatter whenever the component is enabled; without
 * one the object stays whole and a warning is logged.
 */
#include "opponents/ExplodeObjScript.h"

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/shatter/MeshShatter.h"

DECLARE_COMPONENT(ExplodeObjScript, platform::Component) {}

void ExplodeObjScript::onEnabled() {
    if (platform::MeshShatter* shatter = platform::MeshShatter::current())
        shatter->Shatter(&object());
    else
        platform::log::warning(object().path(), ":ExplodeObjScript: no shatterer in this scene");
}
