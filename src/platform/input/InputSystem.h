#pragma once
// The running engine's input state, with the settings of its content folder; it moves the state on at the
// end of every frame, after the components have read it.
#include "platform/core/EngineService.h"
#include "platform/input/InputState.h"

namespace platform {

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

  private:
    InputState state_;
};

} // namespace platform
