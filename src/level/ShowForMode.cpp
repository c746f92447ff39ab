/*
 * Decides once, on creation, whether its object is active, by looking for the stored play mode in
 * its list.
 */
#include "level/ShowForMode.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "progress/Preferences.h"

#include <algorithm>

DECLARE_COMPONENT(ShowForMode, platform::Component) { type.field("modes", &ShowForMode::modes); }

void ShowForMode::onCreate() {
    const int mode = Preferences::Instance().Mode();
    // An empty list matches no mode, which hides the object.
    object().setActive(std::find(modes.begin(), modes.end(), mode) != modes.end());
}
