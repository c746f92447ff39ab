#pragma once
// Free mode's calm start. The avatar is set down in the open city with no mission running, so for its
// first seconds nobody picks a fight: until `calmSeconds` of game time have passed since the level came
// into play (and before, while the card and the start panel are up) sniper posts and robots hold their
// fire, gangsters stay at their hideouts and the avatar's spawners send no one. A mission that runs (a
// giver's mission or a power offer accepted) ends the calm at once: it brings its opponents.
// Every other play mode has no calm.
namespace FreeModeCalm {

constexpr double calmSeconds = 20.0;

// True while the calm holds.
bool holds();

} // namespace FreeModeCalm
