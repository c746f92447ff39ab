/*
 * Registers InputSystem as an engine service and keeps the pointer that current() hands out, which
 * the constructor sets and the destructor clears.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Engine.h"

namespace platform {

namespace {
InputSystem* currentSystem = nullptr;

[[maybe_unused]] const bool registered =
    registerService(5, [](Engine& engine) -> std::unique_ptr<EngineService> {
        return std::make_unique<InputSystem>(engine);
    });
} // namespace

InputSystem::InputSystem(Engine& engine)
    : state_(InputSettings::load(engine.options().contentDir / "input.json")) {
    currentSystem = this;
}

InputSystem::~InputSystem() {
    // A newer instance may have taken over the pointer, which must then stay.
    if (currentSystem == this) currentSystem = nullptr;
}

InputSystem* InputSystem::current() {
    return currentSystem;
}

} // namespace platform
