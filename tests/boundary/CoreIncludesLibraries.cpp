// Compiled with the core's include settings, this must fail: the core builds on the standard library,
// nlohmann-json and glm alone.
#include <nlohmann/json.hpp>
#include <glm/vec3.hpp>
#include <sqlite3.h>
#include <sndfile.h>
#include <SDL2/SDL.h>
