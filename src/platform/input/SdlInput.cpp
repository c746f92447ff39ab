#include "platform/input/SdlInput.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace platform::sdl_input {

namespace {
// Who is touching: the mouse is one finger of its own.
using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;
constexpr FingerKey mouseFinger{-1, -1};

struct Devices {
    // Open pads, by instance id; SDL closes any still open when it shuts down.
    std::set<SDL_JoystickID> controllers;
    std::map<FingerKey, int> fingers;    // held fingers and the touch ids they were given
    SDL_Sensor* accelerometer = nullptr; // the device's own, where it has one
    bool sensorsLooked = false;
};

Devices& devices() {
    static Devices d;
    return d;
}

InputState* state() {
    InputSystem* system = InputSystem::current();
    return system ? &system->state() : nullptr;
}

// Touch ids stay small, as on phones: the lowest one no held finger uses.
int idFor(const FingerKey& key) {
    auto& fingers = devices().fingers;
    if (auto it = fingers.find(key); it != fingers.end()) return it->second;
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; }))
        ++id;
    fingers.emplace(key, id);
    return id;
}

// Mouse positions come in window points; the canvas works in drawable pixels (they differ on dense screens).
glm::vec2 windowToPixels(Uint32 windowId, int x, int y) {
    glm::vec2 scale(1.0f);
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0)
            scale = glm::vec2(static_cast<float>(dw) / static_cast<float>(ww),
                              static_cast<float>(dh) / static_cast<float>(wh));
    }
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

// Fingers come in fractions of the window; touches are in drawable pixels. The window the finger is on,
// else the one with the GL context (some touch screens name no window).
glm::vec2 drawableSize(Uint32 windowId) {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) window = SDL_GL_GetCurrentWindow();
    int w = 0, h = 0;
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    if (w <= 0 || h <= 0) return glm::vec2(1280.0f, 720.0f);
    return glm::vec2(static_cast<float>(w), static_cast<float>(h));
}

void finger(const FingerKey& key, glm::vec2 pixels, TouchPhase phase) {
    auto& fingers = devices().fingers;
    if (phase == TouchPhase::Began) {
        if (fingers.count(key)) Input::setTouch(fingers[key], pixels, TouchPhase::Cancelled);
        fingers.erase(key);
        Input::setTouch(idFor(key), pixels, TouchPhase::Began);
        return;
    }
    auto it = fingers.find(key);
    if (it == fingers.end()) return; // moves of a mouse with no button down, or a finger we never saw start
    const int id = it->second;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) fingers.erase(it);
    Input::setTouch(id, pixels, phase);
}

void focusLost() {
    auto fingers = std::exchange(devices().fingers, {});
    for (const auto& [key, id] : fingers)
        Input::setTouch(id, glm::vec2(0.0f), TouchPhase::Cancelled);
    if (InputState* s = state()) s->releaseAll();
}

void controllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    devices().controllers.insert(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
}

void controllerRemoved(SDL_JoystickID id) {
    if (devices().controllers.erase(id))
        if (SDL_GameController* controller = SDL_GameControllerFromInstanceID(id))
            SDL_GameControllerClose(controller);
    if (InputState* s = state()) s->removeGamepad(id);
}
} // namespace

namespace {
// Looks once for an accelerometer (phones and tablets have one; a desktop has none).
void openAccelerometer() {
    Devices& d = devices();
    d.sensorsLooked = true;
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        d.accelerometer = SDL_SensorOpen(i);
        if (d.accelerometer) return;
    }
}

// The sideways tilt of a device held in landscape, as a wheel: gravity along its long side, full at
// about 30 degrees.
void readTilt() {
    InputState* s = state();
    SDL_Sensor* sensor = devices().accelerometer;
    if (!s || !sensor) return;
    float gravity[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor, gravity, 3) != 0) return;
    s->setTilt(std::clamp(gravity[1] / (SDL_STANDARD_GRAVITY * 0.5f), -1.0f, 1.0f));
}
} // namespace

void beginFrame() {
    if (SDL_WasInit(SDL_INIT_VIDEO) && !SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER); // pads already plugged in arrive as "added" events
    if (SDL_WasInit(SDL_INIT_VIDEO) && !devices().sensorsLooked) openAccelerometer();
    readTilt();
}

void handleEvent(const SDL_Event& event) {
    InputState* s = state();
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (s && !event.key.repeat)
            s->setKey(static_cast<int>(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touch screens also send mouse events for their fingers; those arrive as finger events too.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        finger(mouseFinger, windowToPixels(event.button.windowID, event.button.x, event.button.y),
               event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        finger(mouseFinger, windowToPixels(event.motion.windowID, event.motion.x, event.motion.y),
               TouchPhase::Moved);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const glm::vec2 pixels =
            glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize(event.tfinger.windowID);
        const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
        finger({event.tfinger.touchId, event.tfinger.fingerId}, pixels, phase);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        controllerAdded(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        controllerRemoved(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (s)
            s->setGamepadButton(event.cbutton.which, event.cbutton.button,
                                event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (s)
            s->setGamepadAxis(event.caxis.which, event.caxis.axis,
                              static_cast<float>(event.caxis.value) / 32767.0f);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            focusLost();
        }
        break;
    default:
        break;
    }
}

} // namespace platform::sdl_input
