/*
 * Answers game code's input questions and passes input fed by code on to the InputState of the
 * current InputSystem, which is looked up again on each call. With no current system, queries give
 * zero, false or a default touch, and the feeding calls change nothing. Names are checked on the
 * way, so a misspelt one leaves a log message and reads as released or zero. Finger events go to
 * the system's touch route first and then to the state.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

#include <set>
#include <string>

namespace platform {

namespace {
InputState* state() {
    InputSystem* system = InputSystem::current();
    return system ? &system->state() : nullptr;
}

// A misspelt name in game code would warn every frame; once is enough.
void warnOnce(const char* what, std::string_view name) {
    // Lives until the program ends and is shared by buttons, axes and keys. The key starts with
    // the kind, so "button:Jump" and "axis:Jump" are each warned about once.
    static std::set<std::string, std::less<>> warned;
    std::string key = std::string(what) + ":" + std::string(name);
    if (warned.insert(key).second)
        log::warning("no ", what, " \"", name, "\" in the input settings (content/input.json)");
}

// Gives the state only when it also has the button, so callers test one pointer for both a missing
// system and an unknown name.
const InputState* namedButton(std::string_view name) {
    const InputState* s = state();
    if (!s) return nullptr;
    if (!s->hasButton(name)) {
        warnOnce("button", name);
        return nullptr;
    }
    return s;
}

// Queries pass a code of -1 straight on: InputState::setKey stores no negative code, so it reads
// as released. The calls that set keys must test for it themselves.
int knownKey(std::string_view name) {
    const int code = keyCode(name);
    if (code < 0) warnOnce("key named", name);
    return code;
}
} // namespace

int Input::touchCount() {
    const InputState* s = state();
    return s ? s->touchCount() : 0;
}

Touch Input::touch(int index) {
    const InputState* s = state();
    // The range test must come before the cast below, which would turn a negative index into a
    // huge one. With two touches down, 0 and 1 are valid and 2 gets the default touch.
    if (!s || index < 0 || index >= s->touchCount()) {
        log::warning("touch ", index, " asked for, but ", s ? s->touchCount() : 0, " touches are down");
        return {};
    }
    return s->touches()[static_cast<std::size_t>(index)];
}

bool Input::anyPressed() {
    const InputState* s = state();
    return s && s->anyPressed();
}

bool Input::hasAccelerometer() {
    const InputState* s = state();
    return s && s->hasAccelerometer();
}

float Input::tilt() {
    const InputState* s = state();
    return s ? s->tilt() : 0.0f;
}

bool Input::buttonDown(std::string_view name) {
    const InputState* s = namedButton(name);
    return s && s->buttonDown(name);
}

bool Input::button(std::string_view name) {
    const InputState* s = namedButton(name);
    return s && s->button(name);
}

bool Input::buttonUp(std::string_view name) {
    const InputState* s = namedButton(name);
    return s && s->buttonUp(name);
}

float Input::axis(std::string_view name) {
    const InputState* s = state();
    if (!s) return 0.0f;
    if (!s->hasAxis(name)) {
        warnOnce("axis", name);
        return 0.0f;
    }
    return s->axis(name);
}

bool Input::keyDown(std::string_view key) {
    const InputState* s = state();
    return s && s->keyDown(knownKey(key));
}

bool Input::key(std::string_view key) {
    const InputState* s = state();
    return s && s->key(knownKey(key));
}

bool Input::keyUp(std::string_view key) {
    const InputState* s = state();
    return s && s->keyUp(knownKey(key));
}

bool Input::press(std::string_view name) {
    InputState* s = state();
    if (s && s->setButton(name, true)) return true;
    log::warning("cannot press \"", name, "\": no such button in the input settings");
    return false;
}

bool Input::release(std::string_view name) {
    InputState* s = state();
    // Takes back only the hold made by code; a key, gamepad or on-screen control mapped to the
    // same button still keeps it down.
    return s && s->setButton(name, false);
}

bool Input::setAxis(std::string_view name, float value) {
    InputState* s = state();
    if (s && s->setAxis(name, value)) return true;
    log::warning("cannot set axis \"", name, "\": no such axis in the input settings");
    return false;
}

bool Input::pressKey(std::string_view key) {
    InputState* s = state();
    // Looked up before the state is tested, so a misspelt key is warned about even when no system
    // is running.
    const int code = knownKey(key);
    if (!s || code < 0) return false;
    s->setKey(code, true);
    return true;
}

bool Input::releaseKey(std::string_view key) {
    InputState* s = state();
    const int code = knownKey(key);
    if (!s || code < 0) return false;
    s->setKey(code, false);
    return true;
}

void Input::setTouch(int id, glm::vec2 position, TouchPhase phase) {
    InputSystem* system = InputSystem::current();
    if (!system) return;
    InputState* s = &system->state();
    const TouchRoute& route = system->touchRoute();
    switch (phase) {
    case TouchPhase::Began: {
        // The route is asked first because its answer is stored with the touch for its whole life.
        // With no down handler the touch counts as off any widget.
        const bool onWidget = route.down && route.down(id, position);
        s->touchBegan(id, position, onWidget);
        break;
    }
    case TouchPhase::Moved:
        if (route.moved) route.moved(id, position);
        s->touchMoved(id, position);
        break;
    case TouchPhase::Ended:
        if (route.up) route.up(id, position);
        s->touchEnded(id, position);
        break;
    case TouchPhase::Cancelled:
        if (route.cancelled) route.cancelled(id);
        // The last argument makes the touch finish as Cancelled instead of Ended.
        s->touchEnded(id, position, true);
        break;
    case TouchPhase::Stationary:
        break;
    }
}

void Input::setOnScreenButton(std::string_view control, bool held) {
    // The control name is not checked against the settings; one that no mapping lists is stored
    // but drives nothing.
    if (InputState* s = state()) s->setOnScreenButton(control, held);
}

void Input::setOnScreenAxis(std::string_view control, float value) {
    if (InputState* s = state()) s->setOnScreenAxis(control, value);
}

void Input::holdForMenu(const std::vector<std::string>& menuInputs) {
    if (InputState* s = state()) s->holdForMenu(menuInputs);
}

void Input::releaseMenuHold() {
    if (InputState* s = state()) s->releaseMenuHold();
}

bool Input::menuHeld() {
    const InputState* s = state();
    return s && s->menuHeld();
}

} // namespace platform
