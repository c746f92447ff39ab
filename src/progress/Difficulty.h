#pragma once
// How hard the opponents are, chosen in the settings: what their hits take from the avatar and how well
// they aim. Every setting lives in the one table below; Normal leaves the game exactly as it is.
#include <array>

namespace Difficulty {

enum Level : int { Easy = 0, Normal = 1, Hard = 2 };

struct Setting {
    const char* name;
    float damageScale;  // a hit on the avatar is multiplied by this
    // An opponent launcher's cone: its spread times `spreadScale`, widened by `extraSpread` degrees (the
    // launcher works it out; see WeaponLauncher::effectiveSpread).
    float spreadScale;
    float extraSpread;
};

inline constexpr std::array<Setting, 3> settings{{
    {"Easy", 0.6f, 2.0f, 2.5f},
    {"Normal", 1.0f, 1.0f, 0.0f},
    {"Hard", 1.35f, 0.6f, 0.0f},
}};

// The stored choice: Normal when the key is absent, and (with a warning) when it holds no known level.
Level inUse();
const Setting& setting(Level level);
inline const Setting& current() {
    return setting(inUse());
}

// A hit of `damage` on the avatar at `level`: scaled and rounded, at least 1 for any positive hit.
int scaledDamage(int damage, Level level);

} // namespace Difficulty
