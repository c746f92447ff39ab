// Compiled with the game's include settings, this must fail: every line below reaches a library that game
// code may only use through src/platform. The boundary test checks that each one is refused by name.
#include <SDL2/SDL.h>
#include <SDL.h>
#include <GL/gl.h>
#include <epoxy/gl.h>
#include <AL/al.h>
#include <sqlite3.h>
#include <sndfile.h>
#include <btBulletDynamicsCommon.h>
#include <bullet/btBulletDynamicsCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <stb/stb_truetype.h>
