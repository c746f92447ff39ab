#pragma once
// Turns a FrameView into pixels with OpenGL 3.3 core or OpenGL ES 3.0: the sky, the opaque meshes, the
// see-through ones far to near, the particles, then the overlay painters. Made and used only while a GL
// context is current (windowed and offscreen runs).
#include "platform/render/Shaders.h"

#include <memory>

namespace platform {

struct FrameView;

class GlRenderer {
  public:
    // Compiles the shaders and uploads the primitive meshes and patterns; throws std::runtime_error with the
    // driver's message when a shader does not compile.
    explicit GlRenderer(GlslDialect dialect);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void render(const FrameView& view, int widthPixels, int heightPixels);

    // Meshes of one primitive and pattern are drawn together, one instanced draw each (on by default);
    // off, every item is its own draw, as a reference to compare pictures and costs against.
    void setBatching(bool on);
    bool batching() const;
    struct Stats {
        int meshDraws = 0;     // GPU draws of meshes in the last frame rendered
        int meshInstances = 0; // the meshes they drew
    };
    Stats lastStats() const;

  private:
    struct Resources;
    std::unique_ptr<Resources> gl_;
};

} // namespace platform
