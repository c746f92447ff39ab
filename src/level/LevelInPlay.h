#pragma once
// Whether the level is being played: the player has pressed its start control and no power notice waits to
// be read. Until then opponents hold their fire, spawners send no one, the clock stands and the avatar takes
// no damage: a player reading the story card and the briefing loses nothing. A scene without a level
// controller (a test arena, the menus) is always in play.
bool levelInPlay();

// Whether opponents may fight now: the level is in play and free mode's calm start (freemode/FreeModeCalm.h)
// is over. Every opponent's shots and every spawner's sending ask this; the avatar's health asks
// levelInPlay() alone.
bool opponentsEngage();
