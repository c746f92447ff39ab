#pragma once
// A sound object plays when shown and stops when hidden; with the sound setting off it stays hidden.
#include "platform/core/Handles.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"

namespace sound_object {
inline void show(const platform::ObjectRef& sound) {
    if (Preferences::Instance().Sound() == 2) return;
    if (platform::SceneObject* o = sound.get()) o->setActive(true);
}
inline void hide(const platform::ObjectRef& sound) {
    if (platform::SceneObject* o = sound.get()) o->setActive(false);
}
} // namespace sound_object
