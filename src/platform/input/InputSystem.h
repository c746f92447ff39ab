#pragma once
// The running engine's input state, with the settings of its content folder; it moves the state on at the
// end of every frame, after the components have read it.
#include "platform/core/EngineService.h"
#include "platform/input/InputState.h"

#include <functional>

#include <glm/vec2.hpp>

namespace platform {

// Whatever sits above input and sees each touch first (the canvases, wired by the application). down()
// answers whether it took the touch; positions are window pixels.
struct TouchRoute {
    std::function<bool(int touchId, glm::vec2 pixels)> down;
    std::function<void(int touchId, glm::vec2 pixels)> moved;
    std::function<void(int touchId, glm::vec2 pixels)> up;
    std::function<void(int touchId)> cancelled;
};

class InputSystem : public EngineService {
  public:
    explicit InputSystem(Engine& engine);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The running engine's, or nullptr when none runs.
    static InputSystem* current();
    InputState& state() { return state_; }

    void frameEnd() override { state_.endFrame(); }

    // Without a route, touches reach the input state alone.
    void setTouchRoute(TouchRoute route) { route_ = std::move(route); }
    const TouchRoute& touchRoute() const { return route_; }

  private:
    InputState state_;
    TouchRoute route_;
};

} // namespace platform
