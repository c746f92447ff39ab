#pragma once
// Where the game keeps files that belong to the player: preferences, saves.
#include <filesystem>

namespace platform {

// $XDG_DATA_HOME/stagshift when XDG_DATA_HOME is set and absolute, else $HOME/.local/share/stagshift.
// A relative XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
std::filesystem::path defaultDataFolder();

} // namespace platform
