/*
 * Six components that each start a timed sequence on their own object, which ends by hiding or
 * destroying it. Those hooked to onEnabled start a timer at each showing, while those hooked to
 * onStart start it once. The sequences hold a reference and not a pointer, and look the object up
 * only after the wait, since it may be gone by then.
 */
#include "story/SelfHiding.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

DECLARE_COMPONENT(Falseenough, platform::Component) {}
DECLARE_COMPONENT(falsedimondaswell, platform::Component) {}
DECLARE_COMPONENT(myFalseDimondimg, platform::Component) {}
DECLARE_COMPONENT(newsetfalse, platform::Component) {}
DECLARE_COMPONENT(setactivefalse, platform::Component) {}
DECLARE_COMPONENT(setbulletfalse, platform::Component) {}

namespace {
enum class SelfHidingClock { Real, Game };

// The real clock runs on at time scale 0; the game clock stands still with it, so a pause
// lengthens the wait.
platform::Sequence hideSelfAfter(platform::ObjectRef self, double seconds, SelfHidingClock clock) {
    if (clock == SelfHidingClock::Real)
        co_await platform::waitRealSeconds(seconds);
    else
        co_await platform::waitSeconds(seconds);
    if (platform::SceneObject* o = self.get()) o->setActive(false);
}

// Destroys the object instead of hiding it, so it cannot be shown again afterwards.
platform::Sequence destroySelfAfter(platform::ObjectRef self, double seconds) {
    co_await platform::waitRealSeconds(seconds);
    if (platform::SceneObject* o = self.get()) platform::Engine::current().destroy(*o);
}
} // namespace

void Falseenough::onEnabled() {
    startSequence(hideSelfAfter(platform::ObjectRef(&object()), 2.0, SelfHidingClock::Real));
}
void falsedimondaswell::onEnabled() {
    startSequence(hideSelfAfter(platform::ObjectRef(&object()), 1.2, SelfHidingClock::Real));
}
void myFalseDimondimg::onEnabled() {
    startSequence(hideSelfAfter(platform::ObjectRef(&object()), 2.5, SelfHidingClock::Real));
}
void newsetfalse::onStart() {
    startSequence(hideSelfAfter(platform::ObjectRef(&object()), 6.0, SelfHidingClock::Game));
}
void setactivefalse::onStart() {
    startSequence(destroySelfAfter(platform::ObjectRef(&object()), 2.0));
}
void setbulletfalse::onStart() {
    startSequence(hideSelfAfter(platform::ObjectRef(&object()), 10.0, SelfHidingClock::Game));
}
