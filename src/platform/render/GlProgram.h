#pragma once
// Compiling and linking a vertex and fragment shader pair, for the renderer and the canvas painter alike.
#include "platform/render/Shaders.h"

#include <epoxy/gl.h>

namespace platform {

// The linked program; throws std::runtime_error naming `what` and the driver's log when a stage does not
// compile or the pair does not link.
GLuint buildShaderProgram(GlslDialect dialect, const char* vertex, const char* fragment, const char* what);

} // namespace platform
