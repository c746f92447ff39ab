/*
 * Holds one rule for the whole process and asks it again at each query, so a changed setting
 * counts at once.
 */
#include "platform/weapons/WeaponSound.h"

namespace platform::WeaponSound {

namespace {
std::function<bool()>& rule() {
    static std::function<bool()> current;
    return current;
}
} // namespace

void setHeard(std::function<bool()> newRule) {
    rule() = std::move(newRule);
}

bool heard() {
    return !rule() || rule()();
}

} // namespace platform::WeaponSound
