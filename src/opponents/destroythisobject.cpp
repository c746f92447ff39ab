/*
 * Keeps one static reference that each starting instance overwrites, through which other code
 * reaches the object. destroythisobject1 destroys the object it is called on and does not look at
 * that reference.
 */
#include "opponents/destroythisobject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

platform::Ref<destroythisobject> destroythisobject::instance;

DECLARE_COMPONENT(destroythisobject, platform::Component) {
    type.staticField("instance", &destroythisobject::instance)
        .op("destroythisobject1", &destroythisobject::destroythisobject1);
}

void destroythisobject::onStart() {
    instance = this;
}

void destroythisobject::destroythisobject1() {
    platform::log::info("is it destroying jeep objects");
    platform::Engine::current().destroy(object());
}
