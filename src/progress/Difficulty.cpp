/*
 * Turns the stored difficulty into a damage figure: inUse reads and checks the preference, setting
 * picks the table row for a level, and scaledDamage applies that row's factor to a hit.
 */
#include "progress/Difficulty.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PreferencesStore.h"
#include "progress/PreferenceKeys.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Difficulty {

Level inUse() {
    const auto* store = platform::Engine::current().service<platform::PreferencesStore>();
    if (!store || !store->hasKey(PreferenceKeys::Difficulty)) return Normal;
    const int stored = store->getInt(PreferenceKeys::Difficulty);
    // Read on every hit: one line for each bad value met, not one a hit.
    static std::optional<int> warnedAbout;
    if (stored >= Easy && stored <= Hard) {
        // A good value clears the memory, so the same bad value met later is warned about anew.
        warnedAbout.reset();
        return static_cast<Level>(stored);
    }
    if (warnedAbout != stored) {
        platform::log::warning("preference \"", PreferenceKeys::Difficulty, "\" holds ", stored,
                               ", which is no difficulty (0 Easy, 1 Normal, 2 Hard); playing Normal");
        warnedAbout = stored;
    }
    return Normal;
}

const Setting& setting(Level level) {
    return settings[static_cast<std::size_t>(std::clamp<int>(level, Easy, Hard))];
}

int scaledDamage(int damage, Level level) {
    if (damage <= 0) return damage;
    const double scaled = std::round(static_cast<double>(damage) * setting(level).damageScale);
    // Clamped while still a double, since converting one beyond int's range is undefined. On Easy
    // a hit of 10 becomes 6, and 1 becomes 0.6, rounded to 1.
    return static_cast<int>(std::clamp(scaled, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace Difficulty
