#pragma once
// Something drawn over the 3D scene every frame in screen pixels (the UI canvas, the ad panel). The renderer
// calls painters in order, lowest first, with the GL context current, depth test off and alpha blending on.
namespace platform {

class OverlayPainter {
public:
    virtual ~OverlayPainter() = default;
    virtual int order() const = 0;
    virtual void paint(int widthPixels, int heightPixels) = 0;
};

void addOverlayPainter(OverlayPainter& painter);
void removeOverlayPainter(OverlayPainter& painter);

} // namespace platform
