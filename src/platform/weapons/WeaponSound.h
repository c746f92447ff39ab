#pragma once
// Whether the weapons' sounds are heard. The sound setting is the game's, so the game tells the weapons
// through this rule; until it does, they are heard.
#include <functional>

namespace platform::WeaponSound {

void setHeard(std::function<bool()> rule); // an empty rule: always heard
bool heard();

} // namespace platform::WeaponSound
