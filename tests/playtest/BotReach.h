#pragma once
// What both playtest profiles share: the distances the bot fights at, and the small readings of a form.
#include <glm/vec3.hpp>

#include <string>

namespace playtest::reach {

constexpr int framesPerTick = 6;      // the bot looks and decides ten times a game second
constexpr float sightRange = 400.0f;  // the whole street a level plays on
constexpr float fightRange = 45.0f;   // within this the guns fire
constexpr float closeRange = 11.0f;   // within this it only creeps in, to keep facing its target
constexpr float kickRange = 3.5f;     // within this the kick lands
constexpr int stuckTicks = 20;        // two seconds
constexpr float stuckDistance = 1.0f; // moved less than this in those while meaning to walk: stuck

// The health component each form carries.
inline const char* healthOf(const std::string& form) {
    if (form == "/deerPlayer") return "/deerPlayer:DamageManagerTurtle.HP";
    if (form == "/carPlayer") return "/carPlayer:DamageManagerCar.HP";
    return "/Player:DamageManagerPlayer.HP";
}

inline glm::vec3 flat(glm::vec3 v) {
    return {v.x, 0, v.z};
}

} // namespace playtest::reach
