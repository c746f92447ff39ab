#include "opponents/calldestroyobj.h"

#include "opponents/destroythisobject.h"
#include "platform/core/Reflection.h"

DECLARE_COMPONENT(calldestroyobj, platform::Component) {}

void calldestroyobj::onEnabled() {
    // Nothing registered, or it is gone already: nothing to remove.
    if (destroythisobject* target = destroythisobject::instance.get()) target->destroythisobject1();
}
