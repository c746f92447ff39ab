/*
 * Gives an animation operations to call for two sounds, a vibration and a refresh of the main
 * menu's sound display. The first three share one check of the player's sound preference and do
 * nothing when it is off. SoundEnable skips that check and searches the scene for the menu, which
 * it calls by operation name, with no compile-time tie to its class.
 */
#include "opponents/EventsOnAnimation.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/services/Device.h"
#include "progress/Preferences.h"

#include <functional>

DECLARE_COMPONENT(EventsOnAnimation, platform::Component) {
    type.field("hitSound", &EventsOnAnimation::hitSound)
        .field("VoiceOver", &EventsOnAnimation::VoiceOver)
        .op("LogoHitSound", &EventsOnAnimation::LogoHitSound)
        .op("vibrate", &EventsOnAnimation::vibrate)
        .op("VoiceOverFun", &EventsOnAnimation::VoiceOverFun)
        .op("SoundEnable", &EventsOnAnimation::SoundEnable);
}

namespace {
bool logoSoundOff() {
    return Preferences::Instance().Sound() == 2;
}

// The main menu's component, found by its type's name: the menu is built apart from the world props.
platform::Component* mainMenu() {
    const platform::TypeInfo* menuType = platform::TypeRegistry::instance().find("CanvasMenu");
    if (!menuType) return nullptr;
    // A std::function, because the lambda has to call itself. The search goes depth first, an
    // object before its children, and stops at the first match.
    std::function<platform::Component*(platform::SceneObject&)> search = [&](platform::SceneObject& o) {
        if (platform::Component* c = o.getComponent(*menuType)) return c;
        for (std::size_t i = 0; i < o.childCount(); ++i)
            if (platform::Component* c = search(*o.child(i))) return c;
        // The cast keeps every return of the lambda the same type; a bare nullptr would break the
        // deduction.
        return static_cast<platform::Component*>(nullptr);
    };
    for (platform::SceneObject* root : platform::Engine::current().roots())
        if (platform::Component* c = search(*root)) return c;
    return nullptr;
}
} // namespace

void EventsOnAnimation::LogoHitSound() {
    if (logoSoundOff()) return;
    if (auto* s = hitSound.get()) s->play();
}

void EventsOnAnimation::vibrate() {
    // The sound preference silences the vibration too.
    if (logoSoundOff()) return;
    if (auto* device = platform::Engine::current().service<platform::Device>()) device->vibrate();
}

void EventsOnAnimation::VoiceOverFun() {
    if (logoSoundOff()) return;
    if (auto* s = VoiceOver.get()) s->play();
}

void EventsOnAnimation::SoundEnable() {
    if (platform::Component* menu = mainMenu())
        menu->callOperation("MenuSoudFun");
    else
        platform::log::warning(object().path(), ":EventsOnAnimation: no main menu to show the sound state");
}
