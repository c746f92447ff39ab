/*
 * Enabling the component starts a delay, after which OnObject activates one list of objects;
 * disabling it deactivates the other list at once. The two lists are independent, so an object has
 * to be in both to be switched on and off again.
 */
#include "opponents/ObjectHandlerScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(ObjectHandlerScript, platform::Component) {
    type.field("objToDisable", &ObjectHandlerScript::objToDisable)
        .field("objToEnable", &ObjectHandlerScript::objToEnable)
        .field("delay", &ObjectHandlerScript::delay)
        .op("OnObject", &ObjectHandlerScript::OnObject);
}

void ObjectHandlerScript::onEnabled() {
    // Scheduled by name, so the string has to match the operation registered above.
    schedule("OnObject", delay);
}

void ObjectHandlerScript::OnObject() {
    for (std::size_t i = 0; i < objToEnable.size(); ++i) {
        if (platform::SceneObject* o = objToEnable[i].get())
            o->setActive(true);
        else
            platform::log::warning(object().path(), ":ObjectHandlerScript: objToEnable[", i, "] is empty");
    }
}

void ObjectHandlerScript::onDisabled() {
    // The scene going away hides everything anyway.
    if (platform::Engine::current().sceneUnloading()) return;
    for (const platform::ObjectRef& ref : objToDisable)
        if (platform::SceneObject* o = ref.get()) o->setActive(false);
}
