#pragma once
// The renderer's shader programs. The bodies keep to what both desktop GLSL 3.30 and GLSL ES 3.00 accept,
// so the same text runs on a desktop (GL 3.3 core) and on a phone (GLES 3.0); only the first lines differ.
#include <string>

namespace platform {

enum class GlslDialect { Desktop330, Es300 };

// The version line (and, for ES, default precisions) followed by the body.
std::string shaderSource(GlslDialect dialect, const char* body);

namespace shader_text {
extern const char* const meshVertex;
extern const char* const meshFragment;
extern const char* const skyVertex;
extern const char* const skyFragment;
extern const char* const particleVertex;
extern const char* const particleFragment;
} // namespace shader_text

} // namespace platform
