#pragma once
// The screen side of the UI for one running engine: the screen size, the touches held on widgets, the
// sprites, and in windowed and offscreen runs the painter that draws the canvases.
#include "platform/core/EngineService.h"

#include <glm/vec2.hpp>

#include <memory>

namespace platform::ui {

class TouchRouter;
class SpriteLibrary;
class CanvasPainter;

class CanvasSystem : public EngineService {
  public:
    explicit CanvasSystem(Engine& engine);
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    // The running engine's, or nullptr when none runs.
    static CanvasSystem* current();

    glm::vec2 screenSize() const { return screen_; }
    void setScreenSize(glm::vec2 pixels);
    TouchRouter& touches() { return *touches_; }
    const TouchRouter& touches() const { return *touches_; }
    SpriteLibrary& sprites() { return *sprites_; }

    void objectHidden(SceneObject& object) override;
    void sceneChanged() override;

  private:
    glm::vec2 screen_{1280.0f, 720.0f};
    std::unique_ptr<TouchRouter> touches_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::unique_ptr<CanvasPainter> painter_;
};

} // namespace platform::ui
