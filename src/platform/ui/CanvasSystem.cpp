/*
 * Builds one engine's UI state, publishes it through current(), and forwards object and scene
 * events to the touch router. The painter exists only when the run is not headless and stays
 * registered as an overlay painter until the destructor removes it.
 */
#include "platform/ui/CanvasSystem.h"

#include "platform/core/Engine.h"
#include "platform/render/OverlayPainter.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TouchRouting.h"

namespace platform::ui {

namespace {
CanvasSystem* currentSystem = nullptr;

// After the render world, so its painter is taken out before the renderer's services go.
[[maybe_unused]] const bool registered =
    registerService(70, [](Engine& engine) -> std::unique_ptr<EngineService> {
        return std::make_unique<CanvasSystem>(engine);
    });
} // namespace

CanvasSystem::CanvasSystem(Engine& engine)
    : touches_(std::make_unique<TouchRouter>()),
      sprites_(std::make_unique<SpriteLibrary>(engine.options().contentDir / "sprites")) {
    if (!engine.options().headless) {
        painter_ = std::make_unique<CanvasPainter>(*this);
        addOverlayPainter(*painter_);
    }
    currentSystem = this;
}

CanvasSystem::~CanvasSystem() {
    if (painter_) removeOverlayPainter(*painter_);
    // Cleared only by the instance that is published, so destroying an older system leaves a newer
    // one reachable.
    if (currentSystem == this) currentSystem = nullptr;
}

CanvasSystem* CanvasSystem::current() {
    return currentSystem;
}

void CanvasSystem::setScreenSize(glm::vec2 pixels) {
    // NaN fails the test too, so a bad size leaves the last accepted one in place.
    if (pixels.x >= 1 && pixels.y >= 1) screen_ = pixels;
}

void CanvasSystem::objectHidden(SceneObject&) {
    touches_->dropHidden();
}

void CanvasSystem::sceneChanged() {
    touches_->cancelAll();
}

} // namespace platform::ui
