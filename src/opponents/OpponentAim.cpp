/*
 * Sets the chosen difficulty's spread on the launchers of the object and its whole subtree, when
 * it is enabled and again on a frame that finds the level in use differs from the one last
 * applied.
 */
#include "opponents/OpponentAim.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/weapons/WeaponLauncher.h"

DECLARE_COMPONENT(OpponentAim, platform::Component) {
    type.readOnly("difficulty", &OpponentAim::difficulty);
}

namespace {

void setAim(platform::SceneObject& o, const Difficulty::Setting& s) {
    for (platform::WeaponLauncher* launcher : o.getComponents<platform::WeaponLauncher>()) {
        // Assigned rather than multiplied in, so applying a level again never compounds the
        // spread.
        launcher->spreadScale = s.spreadScale;
        launcher->extraSpread = s.extraSpread;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i)
        setAim(*o.child(i), s);
}

} // namespace

void OpponentAim::onEnabled() {
    apply(Difficulty::inUse());
}

void OpponentAim::onFrame() {
    if (const Difficulty::Level level = Difficulty::inUse(); level != applied_) apply(level);
}

void OpponentAim::apply(Difficulty::Level level) {
    applied_ = level;
    setAim(object(), Difficulty::setting(level));
}
