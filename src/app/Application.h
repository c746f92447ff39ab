#pragma once
// Starting the game from the command line: the engine, the first scene, then a script, the console or the
// game loop. Returns the process exit status.
#include <string>
#include <vector>

namespace app {

int runApplication(const std::vector<std::string>& args);

} // namespace app
