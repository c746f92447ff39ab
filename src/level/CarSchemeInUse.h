#pragma once
// The car's steering scheme in use: the stored choice, or the wheel when it names none this device can
// give (tilt without an accelerometer, a value out of range).
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"

inline int carSchemeInUse() {
    const int stored = platform::Engine::current().require<platform::PreferencesStore>().getInt(
        PreferenceKeys::CarControlScheme);
    if (stored == 1) return 1;
    if (stored == 2 && platform::Input::hasAccelerometer()) return 2;
    return 0;
}
