#pragma once
// Everything the player does with keys, gamepads and fingers, as one frame sees it. The window's events
// and code (the console, on-screen controls, tests) fill it between and during frames; endFrame moves it
// on, so a button that went down is "down" for exactly the one frame that follows.
#include "platform/input/InputSettings.h"
#include "platform/input/Touch.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class InputState {
  public:
    explicit InputState(InputSettings settings = {});
    const InputSettings& settings() const { return settings_; }

    // ---- Filling it ----
    void setKey(int keyCode, bool held);
    void setGamepadButton(int pad, int button, bool held);
    void setGamepadAxis(int pad, int axis, float value); // -1..1
    void removeGamepad(int pad);
    // Named buttons and axes held or set by code; false when the settings name no such input.
    bool setButton(std::string_view name, bool held);
    bool setAxis(std::string_view name, float value);
    void setOnScreenButton(std::string_view control, bool held);
    void setOnScreenAxis(std::string_view control, float value);
    // What the touch controls on screen hold now, replacing what they held before: the names of the
    // buttons held, and each axis with its value. A name drives the named input of that name and every
    // input whose "onScreen" list names it.
    void setTouchControls(std::set<std::string, std::less<>> buttons,
                          std::map<std::string, float, std::less<>> axes);
    void touchBegan(int id, glm::vec2 position, bool onWidget);
    void touchMoved(int id, glm::vec2 position);
    void touchEnded(int id, glm::vec2 position, bool cancelled = false);
    // Everything let go (the window lost focus): held inputs come up, touches are cancelled.
    void releaseAll();
    // While a menu holds the input (a panel with the keyboard focus is up), every named button reads
    // released and the keys and gamepad buttons of `menuInputs` move no axis: a key that presses a panel's
    // button never also fires, jumps or walks in play. Releasing gives the reads back as they stand.
    void holdForMenu(const std::vector<std::string>& menuInputs);
    void releaseMenuHold();
    bool menuHeld() const { return menuHeld_; }

    // ---- Reading it ----
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }
    // Named buttons: went down this frame, held, came up this frame. Unknown names read false.
    bool buttonDown(std::string_view name) const;
    bool button(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    // -1..1; 0 for an unknown name. Keys, sticks, touch controls and code each give a value; the one of
    // largest size wins, so a key held and a stick pushed the other way never cancel out.
    float axis(std::string_view name) const;
    bool keyDown(int keyCode) const;
    bool key(int keyCode) const;
    bool keyUp(int keyCode) const;
    // The device's sideways tilt (-1..1) as its accelerometer reads it; a device without one never sets it.
    void setTilt(float value);
    bool hasAccelerometer() const { return hasAccelerometer_; }
    float tilt() const { return tilt_; }
    // Any key, gamepad button, named button or finger went down this frame: the player did something.
    bool anyPressed() const;
    bool hasButton(std::string_view name) const { return settings_.buttonIndex(name) >= 0; }
    bool hasAxis(std::string_view name) const { return settings_.axisIndex(name) >= 0; }

    void endFrame();

  private:
    struct Edge {
        bool held = false, down = false, up = false;
        void set(bool now) {
            if (now && !held) down = true;
            if (!now && held) up = true;
            held = now;
        }
    };
    struct Pad {
        std::set<int> buttons;
        std::map<int, float> axes;
    };
    struct TouchRecord {
        Touch touch;
        bool endPending = false;
        bool cancelPending = false;
    };

    bool gamepadButtonHeld(int button) const;
    float gamepadAxis(const GamepadAxisUse& use, float deadZone) const;
    bool anyKey(const std::vector<int>& keys) const;
    bool anyPadButton(const std::vector<int>& buttons) const;
    void refreshButtons();
    TouchRecord* liveTouch(int id);
    void syncTouches();

    InputSettings settings_;
    std::map<int, Edge> keys_;
    std::map<int, Pad> pads_;
    std::vector<Edge> buttons_;
    std::vector<bool> codeButtons_;
    std::vector<float> codeAxes_;
    std::map<std::string, bool, std::less<>> onScreenButtons_;
    std::map<std::string, float, std::less<>> onScreenAxes_;
    std::set<std::string, std::less<>> touchButtons_;
    std::map<std::string, float, std::less<>> touchAxes_;
    std::vector<TouchRecord> records_;
    std::vector<Touch> touches_; // the records' touches, for reading
    bool padPressed_ = false;    // a gamepad button went down since the last frame
    bool hasAccelerometer_ = false;
    float tilt_ = 0.0f;
    bool menuHeld_ = false;
    std::set<int> menuKeys_, menuPadButtons_;
};

} // namespace platform
