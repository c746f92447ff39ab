/*
 * Compiles two shader stages and links them into a program the caller then owns. Any failure is
 * thrown as text with the driver's log, after deleting the GL objects made so far. A GL context
 * must be current.
 */
#include "platform/render/GlProgram.h"

#include <stdexcept>
#include <string>

namespace platform {

namespace {
GLuint compile(GLenum stage, const std::string& source, const char* what) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // GL reports a bad shader only through this status. The log is cut to fit 2048 bytes,
    // terminator included.
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the ") + what + " shader does not compile: " + log);
    }
    return shader;
}

} // namespace

GLuint buildShaderProgram(GlslDialect dialect, const char* vertex, const char* fragment, const char* what) {
    const GLuint vs = compile(GL_VERTEX_SHADER, shaderSource(dialect, vertex), what);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, shaderSource(dialect, fragment), what);
    } catch (...) {
        // compile() cleans up only its own shader, so the finished vertex stage has to be released
        // here.
        glDeleteShader(vs);
        throw;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Still attached, the shaders are merely marked for deletion and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("the ") + what + " shaders do not link: " + log);
    }
    return p;
}

} // namespace platform
