#pragma once
// Draws the canvases over the 3D scene (windowed and offscreen runs): images as textured quads with their
// fill cut in the fragment shader, texts as glyph quads from a glyph atlas.
#include "platform/render/OverlayPainter.h"

#include <memory>

namespace platform::ui {

class CanvasSystem;

class CanvasPainter : public OverlayPainter {
  public:
    explicit CanvasPainter(CanvasSystem& system);
    ~CanvasPainter() override;
    CanvasPainter(const CanvasPainter&) = delete;
    CanvasPainter& operator=(const CanvasPainter&) = delete;

    // Below painters that cover the whole game (the ad panel).
    int order() const override { return 0; }
    // Needs a current GL 3.3 core (or ES 3.0) context; builds its GL objects on the first call.
    void paint(int widthPixels, int heightPixels) override;

  private:
    struct Gl;
    CanvasSystem& system_;
    std::unique_ptr<Gl> gl_;
};

} // namespace platform::ui
